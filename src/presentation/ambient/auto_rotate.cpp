/*
 * Turns an object a little on each update, by speed times frame time.
 */
#include "presentation/ambient/auto_rotate.hpp"

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

void AutoRotate::on_start() {
    if (YSpeed == 0.0f) YSpeed = 10.0f;
}

void AutoRotate::on_update() {
    const float dt = scene().time().delta_time();
    engine::Transform& t = object().transform();
    // With YSpeed 10 and a 0.02 s frame, the step is 0.2 degrees.
    t.set_local_rotation(t.local_rotation() *
                         engine::Transform::from_euler({XSpeed * dt, YSpeed * dt, ZSpeed * dt}));
}
