/*
 * Keeps one angle that turn_to sets within the limits, on_update brings back to zero once
 * released, and input reads as a share of max_angle.
 */
#include "platform/vehicle/steering_wheel_control.hpp"

#include <algorithm>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

void SteeringWheelControl::turn_to(float degrees) {
    held = true;
    angle_ = std::clamp(degrees, -max_angle, max_angle);
}

float SteeringWheelControl::input() const {
    if (!object().active_in_hierarchy() || max_angle <= 0.0f) return 0.0f;
    return angle_ / max_angle;
}

void SteeringWheelControl::on_update() {
    if (!held) {
        // Unscaled time lets the wheel return even while game time is slowed; at 540 degrees per
        // second, 270 degrees take half a second.
        const float step = return_speed * scene().time().unscaled_delta_time();
        // The bound at 0 stops the wheel at the centre instead of letting the last step swing it
        // past.
        angle_ = angle_ > 0.0f ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
    }
    // A wheel turned right turns clockwise on screen, which is negative about +Z.
    object().transform().set_local_euler_angles({0.0f, 0.0f, -angle_});
}

}  // namespace engine
