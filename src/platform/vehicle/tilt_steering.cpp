/*
 * Maps each tilt source to one steer range with a dead zone around straight. Gravity readings
 * become a roll angle and go through from_roll; a gyro's rate is first summed by roll_from_gyro,
 * whose caller keeps the roll between calls. Readings that are not finite steer nothing or leave
 * the roll as it was.
 */
#include "platform/vehicle/tilt_steering.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float TiltSteering::from_roll(float degrees) {
    if (!std::isfinite(degrees) || std::abs(degrees) <= level_degrees) return 0.0f;
    const float past_level = std::abs(degrees) - level_degrees;
    // Counting from the edge of the dead zone avoids a jump there: 19 degrees gives (19 - 3) / (35
    // - 3) = 0.5.
    const float steer = std::min(1.0f, past_level / (full_lock_degrees - level_degrees));
    return std::copysign(steer, degrees);
}

float TiltSteering::from_gravity(glm::vec3 reading) {
    if (!std::isfinite(reading.x) || !std::isfinite(reading.y)) return 0.0f;
    if (std::hypot(reading.x, reading.y) < flat_gravity) return 0.0f;
    // Rolled clockwise, "up" leans towards the device's -X.
    return from_roll(glm::degrees(std::atan2(-reading.x, reading.y)));
}

float TiltSteering::roll_from_gyro(float roll, float rate, float seconds) {
    if (!std::isfinite(rate) || seconds <= 0.0f) return roll;
    // The rate is positive anticlockwise but a positive roll steers right, hence the minus.
    roll -= glm::degrees(rate) * seconds;
    const float back = gyro_return_degrees_per_second * seconds;
    roll = roll > 0.0f ? std::max(0.0f, roll - back) : std::min(0.0f, roll + back);
    return std::clamp(roll, -90.0f, 90.0f);
}

float TiltSteering::from_mouse(float x, float width) {
    if (width <= 0.0f || !std::isfinite(x)) return 0.0f;
    const float from_centre = std::clamp(x / width, 0.0f, 1.0f) * 2.0f - 1.0f;
    const float band = mouse_centre_band * 2.0f;
    if (std::abs(from_centre) <= band) return 0.0f;
    // Rescaled so the window edge still reaches 1: at 0.77 of the width, (0.54 - 0.08) / 0.92 =
    // 0.5.
    return std::copysign((std::abs(from_centre) - band) / (1.0f - band), from_centre);
}

const char* TiltSteering::caption(TiltSource source) {
    switch (source) {
        case TiltSource::device:
            return "Tilt (device)";
        case TiltSource::gamepad:
            return "Tilt (gamepad)";
        default:
            return "Tilt (mouse)";
    }
}

}  // namespace engine
