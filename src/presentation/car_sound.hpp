#pragma once
#include "platform/scene/component.hpp"

// Owns the flag that goes with the vehicle controller's sound set-up; the engine's
// controller never reads game state, so the game keeps it. It has no behaviour of its own.
class CarSound final : public engine::Component {
public:
    // A level is being played: raised with the vehicle's sound set-up when the main loading
    // screen closes, lowered by the home handlers; the music switcher reads it.
    static inline bool soundcar = false;
};
