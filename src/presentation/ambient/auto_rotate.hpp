#pragma once
#include "platform/scene/component.hpp"

// Turns its object in its own space at the set speeds on the game clock; left all at rest
// it still turns about its up axis, so a placed spinner never stands still by mistake.
class AutoRotate final : public engine::Component {
public:
    float XSpeed = 0.0f;  // degrees per second
    float YSpeed = 0.0f;
    float ZSpeed = 0.0f;

    void on_start() override;
    void on_update() override;
};
