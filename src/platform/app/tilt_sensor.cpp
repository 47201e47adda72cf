/*
 * Sets the driving keys' steer axis and its source on each call of fill, taking the first source
 * that answers. A failed reading only moves on to the next one, and the mouse comes last as it
 * needs no sensor. The roll kept between calls serves the gyro alone.
 */
#include "platform/app/tilt_sensor.hpp"

#include <SDL.h>

#include "platform/app/gamepad.hpp"
#include "platform/vehicle/driving_keys.hpp"

namespace engine {

TiltSensor::TiltSensor() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!subsystem_) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accel_ = SDL_SensorOpen(i);
        if (accel_ != nullptr) return;
    }
}

TiltSensor::~TiltSensor() {
    // The sensor has to be closed while its subsystem is still up.
    if (accel_ != nullptr) SDL_SensorClose(accel_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void TiltSensor::fill(DrivingKeys& keys, const Gamepad* pad, float mouse_x, float width,
                      float seconds) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (accel_ != nullptr && SDL_SensorGetData(accel_, v, 3) == 0) {
        keys.tilt_source = TiltSource::device;
        keys.steer_axis = TiltSteering::from_gravity({v[0], v[1], v[2]});
        return;
    }
    if (pad != nullptr && pad->connected()) {
        if (const auto g = pad->accelerometer()) {
            keys.tilt_source = TiltSource::gamepad;
            keys.steer_axis = TiltSteering::from_gravity(*g);
            return;
        }
        if (const auto rate = pad->gyro()) {
            keys.tilt_source = TiltSource::gamepad;
            // A gyro gives a turning rate, not an angle, so the roll is carried from call to call.
            gyro_roll_ = TiltSteering::roll_from_gyro(gyro_roll_, rate->z, seconds);
            keys.steer_axis = TiltSteering::from_roll(gyro_roll_);
            return;
        }
    }
    // A later gyro reading then starts from zero roll.
    gyro_roll_ = 0.0f;
    keys.tilt_source = TiltSource::mouse;
    keys.steer_axis = TiltSteering::from_mouse(mouse_x, width);
}

}  // namespace engine
