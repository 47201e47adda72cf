#pragma once
#include <glm/glm.hpp>

namespace engine {

// What the tilt mode steers with: the device's own accelerometer, a gamepad's motion
// sensors, or, on a desktop with neither, the mouse's horizontal position.
enum class TiltSource { mouse, gamepad, device };

// Turns tilt readings into a steer of -1 (full left) to 1 (full right).
struct TiltSteering {
    // Rolling the device this far is full lock; a little either side of level is straight.
    static constexpr float full_lock_degrees = 35.0f;
    static constexpr float level_degrees = 3.0f;
    // Held flat, the screen's plane barely sees gravity and the roll means nothing.
    static constexpr float flat_gravity = 2.0f;  // m/s² left in the screen's plane
    // A gyro's roll has no level to refer to, so it drifts back to straight by itself.
    static constexpr float gyro_return_degrees_per_second = 20.0f;
    static constexpr float mouse_centre_band = 0.04f;  // of the width, either side

    // An accelerometer reading in SDL's axes (at rest it points away from the ground, +Y
    // when held upright facing the player); rolling clockwise steers right.
    static float from_gravity(glm::vec3 reading);
    // The roll, in degrees, that a gyro's rate about the axis toward the player (rad/s,
    // anticlockwise positive) turns `roll` into over `seconds`.
    static float roll_from_gyro(float roll, float rate, float seconds);
    static float from_roll(float degrees);
    // The pointer at `x` of a window `width` wide: the left edge is full left.
    static float from_mouse(float x, float width);
    // The options button's words for the tilt mode on this source.
    static const char* caption(TiltSource source);
};

}  // namespace engine
