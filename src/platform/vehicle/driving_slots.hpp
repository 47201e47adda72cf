#pragma once

namespace engine {

class SceneObject;

// The live control slots: which on-screen control each input of the car is read from. The
// game's layout layer fills them from the left- or the right-hand set. An empty slot, or a
// control that is hidden, gives no input.
struct DrivingSlots {
    SceneObject* gas = nullptr;             // a HoldControl
    SceneObject* brake = nullptr;           // a HoldControl
    SceneObject* steer_left = nullptr;      // a HoldControl
    SceneObject* steer_right = nullptr;     // a HoldControl
    SceneObject* steering_wheel = nullptr;  // a SteeringWheelControl
    SceneObject* gear = nullptr;            // a GearControl (build_gear_control)
};

}  // namespace engine
