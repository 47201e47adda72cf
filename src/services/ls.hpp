#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class Image;
}

// A plain bar that grows for four seconds of real time after each activation, then stops.
class Ls final : public engine::Component {
public:
    engine::Image* loadingBar = nullptr;
    float currCountdownValue = 0.0f;
    bool coolingDown = false;
    float waitTime = 10.0f;

    void on_enable() override;
    void on_update() override;

private:
    engine::TimedSequence count();
};
