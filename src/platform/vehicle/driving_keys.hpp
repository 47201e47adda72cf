#pragma once
#include <string>

#include "platform/vehicle/tilt_steering.hpp"

namespace engine {

// The keys and axes a desktop player drives with, as the window layer last saw them. The
// window layer writes the application's DrivingKeys once per frame before the frame steps;
// the car reads them as a second source beside the on-screen controls.
// What the player last drove or tapped with, so that hints speak of the controls in hand.
enum class InputDevice { touch, mouse, keys };

struct DrivingKeys {
    bool gas = false;         // Up or W
    bool brake = false;       // Down or S, and Space
    bool left = false;        // Left or A
    bool right = false;       // Right or D
    bool reverse = false;     // R, held; each press toggles the gear
    float steer_axis = 0.0f;  // -1 (left) to 1: the tilt, read in that mode alone
    TiltSource tilt_source = TiltSource::mouse;  // what steer_axis tilts with
    // Held levels, read in every mode: a gamepad's triggers and stick, or a script's hold.
    float gas_level = 0.0f;    // 0 to 1
    float brake_level = 0.0f;  // 0 to 1
    float steer_level = 0.0f;  // -1 (left) to 1
    InputDevice device = InputDevice::touch;
    // The player's own keys for driving and for the gear, as hints name them.
    std::string gas_key = "W";
    std::string reverse_key = "R";
};

}  // namespace engine
