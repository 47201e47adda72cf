#pragma once
#include "platform/scene/component.hpp"

namespace engine {

// An on-screen control that gives input while it is held down: the gas and brake pedals
// and the steer buttons. It sits beside a Button and is held while that Button's `pressed`
// flag is set (the window layer sets it under a finger or the mouse); `held` holds it too.
class HoldControl final : public Component {
public:
    bool held = false;

    // 1 while held and shown, else 0.
    float input() const;
};

}  // namespace engine
