/*
 * Each update moves the object along its facing, turns it part of the way toward the current
 * waypoint, and passes to the next one once it is near enough.
 */
#include "driving/move_with_waypoint.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void MoveWithWaypoint::on_create() {
    selfT = &object().transform();
    waypointIndex = 0;
    curWaypoint = waypoints.empty() ? nullptr : waypoints.front();
}

void MoveWithWaypoint::on_update() {
    if (curWaypoint == nullptr) return;
    const float dt = scene().time().delta_time();
    const glm::quat rotation = selfT->rotation();
    // The step uses the facing from before this frame's turn, and the direction and distance below
    // are measured from the new position.
    const glm::vec3 position =
        selfT->position() + rotation * glm::vec3(0.0f, 0.0f, 1.0f) * (moveSpeed * dt);

    const glm::vec3 target = curWaypoint->transform().position();
    const glm::vec3 toward = target - position;
    const float square = glm::dot(toward, toward);
    const float distance = std::sqrt(square);
    // Standing exactly on the waypoint leaves no direction to look in.
    if (square > 1e-12f) {
        const glm::quat look = glm::quatLookAtLH(toward * (1.0f / distance), glm::vec3(0, 1, 0));
        // With rotateSpeed 2 and a 0.02 s frame, 0.04 of the remaining turn is made; the clamp
        // keeps a long frame from turning past the target.
        const float fraction = std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
        selfT->set_pose(position, glm::slerp(rotation, look, fraction));
    } else {
        selfT->set_position(position);
    }

    // With findNextDist at 0 this never holds, and the waypoint stays the same.
    if (distance < findNextDist) FindNextWaypoint();
}

void MoveWithWaypoint::FindNextWaypoint() {
    ++waypointIndex;
    if (waypointIndex >= static_cast<int>(waypoints.size())) waypointIndex = 0;
    curWaypoint = waypoints.empty() ? nullptr : waypoints[static_cast<std::size_t>(waypointIndex)];
}

void MoveWithWaypoint::describe(engine::TypeInfo& t) {
    t.field("waypoints", &MoveWithWaypoint::waypoints);
    t.field("curWaypoint", &MoveWithWaypoint::curWaypoint);
    t.method("FindNextWaypoint", &MoveWithWaypoint::FindNextWaypoint);
}
