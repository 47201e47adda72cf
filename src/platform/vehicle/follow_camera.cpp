/*
 * Works out the pose a chase camera should have from the car's heading, two orbit angles and a
 * swing angle, then moves the camera part of the way there each late update. The angles are
 * advanced first, because position and rotation are both derived from them. The first update that
 * finds a car, and a reset with one, place the camera directly instead of blending.
 */
#include "platform/vehicle/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace engine {

SceneObject* FollowCamera::followed() const {
    if (target != nullptr) return target;
    return VehicleController::current != nullptr ? &VehicleController::current->object() : nullptr;
}

bool FollowCamera::reversing() const {
    const SceneObject* car = followed();
    const VehicleController* driver =
        car != nullptr ? car->get_component<VehicleController>() : nullptr;
    return rear_view_in_reverse && driver != nullptr && driver->active_and_enabled() &&
           driver->in_reverse();
}

glm::vec3 FollowCamera::desired_position() const {
    const SceneObject* car = followed();
    if (car == nullptr) return object().transform().position();
    const Transform& t = car->transform();
    glm::vec3 ahead = t.forward();
    ahead.y = 0.0f;
    // Yaw comes from the heading flattened onto the ground: +z gives 0, +x gives 90. A car
    // pointing straight up or down has no such heading, so 0 stands in.
    const float yaw =
        glm::length(ahead) > 1e-4f ? glm::degrees(std::atan2(ahead.x, ahead.z)) : 0.0f;
    const float tilt = std::clamp(pitch + orbit_y, min_pitch, max_pitch);
    const glm::quat view = Transform::from_euler({tilt, yaw + orbit_x + swing_, 0.0f});
    const glm::vec3 origin = t.position();
    glm::vec3 p = origin + glm::vec3(0.0f, height, 0.0f) - view * glm::vec3(0, 0, 1) * distance;
    // With the default sizes a tilt of -15 puts the camera at 1.6 - 7.5 * sin 15, about 0.34 below
    // the car's origin; this lifts it to 0.4 above.
    p.y = std::max(p.y, origin.y + min_height);
    return p;
}

glm::quat FollowCamera::desired_rotation() const {
    const SceneObject* car = followed();
    if (car == nullptr) return object().transform().rotation();
    const glm::vec3 eye = desired_position();
    glm::vec3 ahead = car->transform().position() + glm::vec3(0.0f, height, 0.0f) - eye;
    ahead.y = 0.0f;
    // Aims past the pivot, at pivot height, along the line from the desired eye rather than the
    // lagging one. With the eye right over the pivot there is no direction to normalize, so the
    // aim stays on the pivot.
    if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead) * look_ahead;
    const glm::vec3 look_at = car->transform().position() + glm::vec3(0.0f, height, 0.0f) + ahead;
    const glm::vec3 to = look_at - eye;
    if (glm::length(to) < 1e-4f) return object().transform().rotation();
    return glm::quatLookAtLH(glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f));
}

void FollowCamera::snap() {
    Transform& t = object().transform();
    t.set_position(desired_position());
    t.set_rotation(desired_rotation());
    placed_ = true;
}

void FollowCamera::reset() {
    orbit_x = orbit_y = 0.0f;
    // Set to its end value, not eased, so the snap below already uses the final angle.
    swing_ = reversing() ? 180.0f : 0.0f;
    for (SceneObject* mirror : mirrors) {
        if (mirror != nullptr) mirror->set_active(!rear_view_up());
    }
    if (followed() != nullptr) snap();
}

void FollowCamera::on_create() {
    current = this;
}

void FollowCamera::on_late_update() {
    const SceneObject* car = followed();
    if (car == nullptr) return;
    if (!placed_) return snap();
    const float dt = scene().time().delta_time();
    if (dt <= 0.0f) return;
    const VehicleController* driver = car->get_component<VehicleController>();
    if (driver != nullptr && std::abs(driver->speed) > orbit_return_speed) {
        // Exponential decay does not depend on the frame rate: two half steps multiply to one
        // whole step. At 0.8 per second about 45% of the orbit is left after a second.
        const float keep = std::exp(-orbit_return * dt);
        orbit_x *= keep;
        orbit_y *= keep;
    }
    const float swing_to = reversing() ? 180.0f : 0.0f;
    // At the default rate of 4 a full swing passes 90 degrees after about 0.17 s, which is when
    // the mirrors below switch.
    swing_ += (swing_to - swing_) * (1.0f - std::exp(-swing_rate * dt));
    for (SceneObject* mirror : mirrors) {
        if (mirror != nullptr) mirror->set_active(!rear_view_up());
    }
    const float follow = 1.0f - std::exp(-smoothing * dt);
    Transform& t = object().transform();
    const glm::vec3 position = glm::mix(t.position(), desired_position(), follow);
    const glm::quat rotation = glm::slerp(t.rotation(), desired_rotation(), follow);
    // Once it has caught up, the blend only rounds back and forth by a bit of a float each
    // frame: nothing anyone sees, but a frame to draw. It stays put instead.
    const glm::vec4 turn =
        glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w) -
        glm::vec4(t.rotation().x, t.rotation().y, t.rotation().z, t.rotation().w);
    if (glm::length(position - t.position()) < settled_metres && glm::length(turn) < settled_turn) {
        return;
    }
    t.set_position(position);
    t.set_rotation(rotation);
}

void FollowCamera::on_destroy() {
    // Another camera created later may have taken the slot; it must keep it.
    if (current == this) current = nullptr;
}

}  // namespace engine
