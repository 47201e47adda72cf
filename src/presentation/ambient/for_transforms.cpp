/*
 * Copies one child's local transform onto its sibling once, at start.
 */
#include "presentation/ambient/for_transforms.hpp"

#include "platform/scene/scene_object.hpp"

void ForTransforms::on_start() {
    engine::SceneObject* target = object().child(0);
    engine::SceneObject* mark = object().child(1);
    if (target == nullptr || mark == nullptr) return;
    engine::Transform& t = target->transform();
    const engine::Transform& m = mark->transform();
    // Local values can be copied as they are because both children have this object as parent.
    t.set_local_position(m.local_position());
    t.set_local_euler_angles(m.local_euler_angles());
    t.set_local_scale(m.local_scale());
    mark->set_active(false);
}
