/*
 * Adds a fixed turn about local Z on each update, without reading delta time.
 */
#include "presentation/ambient/rotate.hpp"

#include "platform/scene/scene_object.hpp"

void Rotate::on_update() {
    engine::Transform& t = object().transform();
    t.set_local_rotation(t.local_rotation() * engine::Transform::from_euler({0.0f, 0.0f, 2.0f}));
}
