#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"
#include "platform/vehicle/driving_slots.hpp"

namespace engine {

// The on-screen driving controls of the driving-controls object: the live slots the car
// reads while this component is enabled, and the per-mode showing of the steering
// controls (steer buttons in buttons mode, the wheel in steering-wheel mode, neither in
// tilt and joystick modes). Disabled, the touch controls give no input.
class OnScreenButtons final : public Component {
public:
    // Set when created or enabled.
    static inline InstanceSlot<OnScreenButtons> current;

    DrivingSlots slots;

    // The gear control object in the gear slot (for its hint children), or nullptr.
    SceneObject* gear_control() const { return slots.gear; }
    // Shows or hides every control in the slots.
    void set_controls_visible(bool visible);

    // Inputs of the controls in the slots: 0 when empty, hidden or while disabled.
    float gas() const;
    float brake() const;
    // -1 (left) to 1 (right) for the given control mode.
    float steer(int control_mode) const;

    void on_create() override;
    void on_enable() override;
    void on_update() override;
    void on_destroy() override;
};

}  // namespace engine
