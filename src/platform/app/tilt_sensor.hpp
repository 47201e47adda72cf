#pragma once
#include <glm/glm.hpp>

struct _SDL_Sensor;

namespace engine {

class Gamepad;
struct DrivingKeys;

// Reads the tilt mode's steer from the best source there is: the device's own
// accelerometer, else the gamepad's accelerometer or gyro, else the mouse's horizontal
// position. Owns SDL's sensor subsystem and the accelerometer while it lives.
class TiltSensor {
public:
    TiltSensor();
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;
    ~TiltSensor();

    bool has_accelerometer() const { return accel_ != nullptr; }
    // `pad` may be null; `mouse_x` and `width` are in window units.
    void fill(DrivingKeys& keys, const Gamepad* pad, float mouse_x, float width, float seconds);

private:
    bool subsystem_ = false;
    _SDL_Sensor* accel_ = nullptr;
    float gyro_roll_ = 0.0f;
};

}  // namespace engine
