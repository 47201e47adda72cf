#pragma once
#include "platform/scene/component.hpp"

namespace engine {

// An on-screen steering wheel. The window layer turns it while it is dragged (turn_to);
// let go, it turns back to the centre. Its object's Z rotation shows the angle.
class SteeringWheelControl final : public Component {
public:
    float max_angle = 270.0f;     // degrees either way
    float return_speed = 540.0f;  // degrees per second back to the centre
    bool held = false;

    float angle() const { return angle_; }
    void turn_to(float degrees);
    void release() { held = false; }
    // -1 (full left) to 1 (full right); 0 while hidden.
    float input() const;

    void on_update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace engine
