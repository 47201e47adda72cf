#pragma once

namespace engine {

// The driving-controls settings shared by every car: how the player steers (control mode)
// and what the game runs on (controller type). The application holds the one instance, so
// a relaunch starts from the defaults.
class VehicleSettings {
public:
    // Control modes.
    static constexpr int buttons = 0;         // steer-left and steer-right buttons
    static constexpr int tilt = 1;            // tilting the handset
    static constexpr int steering_wheel = 2;  // an on-screen wheel
    static constexpr int joystick = 3;
    // Controller types.
    static constexpr int keyboard = 0;
    static constexpr int mobile = 1;
    static constexpr int custom = 2;

    static VehicleSettings& instance();

    // 0 to 3 as above. The on-screen controls are shown on a desktop as well, and the
    // keyboard always drives, so mobile is the default type.
    int control_mode = buttons;
    int controller_type = mobile;

    // Values outside 0 to 3 are ignored.
    void set_control_mode(int mode) {
        if (mode >= buttons && mode <= joystick) control_mode = mode;
    }
};

}  // namespace engine
