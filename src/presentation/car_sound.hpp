#pragma once

// The flag that goes with the vehicle controller's sound set-up. The engine's controller
// never reads game state, so the game keeps it here.
class CarSound {
public:
    CarSound() = delete;

    // A level is being played: raised with the vehicle's sound set-up when the main loading
    // screen closes, lowered by the home handlers; the music switcher reads it.
    static inline bool soundcar = false;
};
