#pragma once
#include "platform/scene/component.hpp"

// Spins its object 2 degrees a frame the other way about its own up axis, per frame like Rotate.
class Rotatet final : public engine::Component {
public:
    void on_update() override;
};
