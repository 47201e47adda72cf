#pragma once
#include <functional>

namespace engine {

// The handset's vibration motor; on a desktop the window layer points it at gamepad rumble.
class Handset {
public:
    void vibrate() {
        ++vibrations_;
        if (motor_) motor_();
    }
    int vibrations() const { return vibrations_; }
    void set_motor(std::function<void()> motor) { motor_ = std::move(motor); }

private:
    int vibrations_ = 0;
    std::function<void()> motor_;
};

}  // namespace engine
