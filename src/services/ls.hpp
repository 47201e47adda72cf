#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class Image;
}  // namespace engine

// A plain bar that grows for four seconds of real time after each activation, then stops.
class Ls final : public engine::Component {
public:
    engine::Image* loadingBar = nullptr;
    float currCountdownValue = 0.0f;
    bool coolingDown = false;
    float waitTime = 10.0f;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;

private:
    engine::TimedSequence count();
};
