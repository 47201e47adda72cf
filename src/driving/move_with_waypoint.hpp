#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
class Transform;
}  // namespace engine

// Drives its object round a closed loop of waypoints at a constant speed, steering toward
// the current one while always moving forward, so it never stops at a waypoint. It moves
// the transform directly: a collider on the object follows it, no forces are involved.
class MoveWithWaypoint final : public engine::Component {
public:
    float moveSpeed = 0.0f;    // world units per second along the object's facing
    float rotateSpeed = 0.0f;  // fraction of the remaining turn made per second
    float findNextDist = 0.0f;
    std::vector<engine::SceneObject*> waypoints;  // at least one

    engine::Transform* selfT = nullptr;
    engine::SceneObject* curWaypoint = nullptr;
    int waypointIndex = 0;

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_update() override;

    void FindNextWaypoint();
};
