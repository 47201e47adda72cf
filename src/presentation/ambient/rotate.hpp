#pragma once
#include "platform/scene/component.hpp"

// Spins its object 2 degrees a frame about its own forward axis: the step is per frame, so the
// speed follows the frame rate.
class Rotate final : public engine::Component {
public:
    void on_update() override;
};
