/*
 * Turns the objects in the driving slots into gas, brake and steer numbers, and hides the steering
 * controls the current mode does not use. The getters look up the control component in its slot on
 * each call, so nothing is cached between frames. An empty slot, or an object without the expected
 * component, reads as 0.
 */
#include "platform/vehicle/on_screen_buttons.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"
#include "platform/vehicle/hold_control.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace engine {

namespace {
float hold_input(const SceneObject* slot) {
    if (slot == nullptr) return 0.0f;
    const HoldControl* control = slot->get_component<HoldControl>();
    return control != nullptr ? control->input() : 0.0f;
}

void show(SceneObject* slot, bool visible) {
    if (slot != nullptr) slot->set_active(visible);
}
}  // namespace

void OnScreenButtons::set_controls_visible(bool visible) {
    show(slots.gas, visible);
    show(slots.brake, visible);
    show(slots.steer_left, visible);
    show(slots.steer_right, visible);
    show(slots.steering_wheel, visible);
    show(slots.gear, visible);
}

float OnScreenButtons::gas() const {
    return active_and_enabled() ? hold_input(slots.gas) : 0.0f;
}

float OnScreenButtons::brake() const {
    return active_and_enabled() ? hold_input(slots.brake) : 0.0f;
}

float OnScreenButtons::steer(int control_mode) const {
    if (!active_and_enabled()) return 0.0f;
    switch (control_mode) {
        case VehicleSettings::buttons:
            // Right held alone gives 1, left alone -1, and both together cancel to 0.
            return hold_input(slots.steer_right) - hold_input(slots.steer_left);
        case VehicleSettings::steering_wheel: {
            if (slots.steering_wheel == nullptr) return 0.0f;
            const auto* wheel = slots.steering_wheel->get_component<SteeringWheelControl>();
            // The wheel can read past 1 if max_angle is lowered after a turn: 270 degrees over a
            // new maximum of 180 would be 1.5.
            return wheel != nullptr ? std::clamp(wheel->input(), -1.0f, 1.0f) : 0.0f;
        }
        default:
            return 0.0f;
    }
}

void OnScreenButtons::on_create() {
    current = this;
}

void OnScreenButtons::on_enable() {
    current = this;
}

// This only hides, so after set_controls_visible(true) has shown both kinds of steering control,
// the next update takes away those of the other modes.
void OnScreenButtons::on_update() {
    const int mode = VehicleSettings::instance().control_mode;
    if (mode != VehicleSettings::buttons) {
        show(slots.steer_left, false);
        show(slots.steer_right, false);
    }
    if (mode != VehicleSettings::steering_wheel) show(slots.steering_wheel, false);
}

void OnScreenButtons::on_destroy() {
    // Another instance may have become current since, and it must stay so.
    if (current == this) current = nullptr;
}

}  // namespace engine
