/*
 * Turns tilt, from whichever source answers first, into a steering axis and a source tag written
 * to the driving keys. The constructor registers for page motion events and opens an SDL
 * accelerometer; after that, page events arrive by callback and only store the latest gravity,
 * while the other sources are read when fill runs. Each source that answers ends fill early, so
 * the order of its blocks is the order of preference.
 */
#include "platform/app/tilt_sensor.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <cmath>

#include "platform/app/gamepad.hpp"
#include "platform/base/web_page.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace engine {

// Rotates x and y by the angle and leaves z alone. At 90 degrees (x, y) becomes (-y, x), so a
// device reading of (9.8, 0, 0) comes out as (0, 9.8, 0).
glm::vec3 TiltSensor::screen_gravity(glm::vec3 device, int angle_degrees) {
    // The screen turned a quarter anticlockwise has the device's +X as its up.
    const float a = glm::radians(static_cast<float>(angle_degrees));
    const float c = std::cos(a), s = std::sin(a);
    return {device.x * c - device.y * s, device.x * s + device.y * c, device.z};
}

#ifdef __EMSCRIPTEN__
int TiltSensor::on_page_motion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    auto* sensor = static_cast<TiltSensor*>(self);
    // Without gravity in the reading there is no tilt to work out, so the previous one stays.
    if ((e->supportedFields &
         EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) == 0)
        return 0;
    const glm::vec3 g(static_cast<float>(e->accelerationIncludingGravityX),
                      static_cast<float>(e->accelerationIncludingGravityY),
                      static_cast<float>(e->accelerationIncludingGravityZ));
    // A desktop browser without a sensor may send empty readings: they are not a device.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z) || glm::length(g) < 1.0f)
        return 0;
    // emscripten's own orientation status reports no angle; iOS has only window.orientation.
    const int turn = EM_ASM_INT({
        if (screen.orientation && typeof screen.orientation.angle == 'number')
            return screen.orientation.angle;
        return typeof window.orientation == 'number' ? window.orientation : 0;
    });
    // The angle is read afresh with each event, so turning the screen takes effect at the next
    // reading.
    sensor->page_gravity_ = screen_gravity(g, turn);
    sensor->page_motion_ = true;
    return 0;
}
#endif

TiltSensor::TiltSensor() {
#ifdef __EMSCRIPTEN__
    // The listener keeps this raw pointer, so the destructor has to unregister it.
    if (in_web_page()) emscripten_set_devicemotion_callback(this, 0, &TiltSensor::on_page_motion);
#endif
    subsystem_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!subsystem_) return;
    // Keeps the first accelerometer that opens; one that fails to open does not end the search.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accel_ = SDL_SensorOpen(i);
        if (accel_ != nullptr) return;
    }
}

TiltSensor::~TiltSensor() {
#ifdef __EMSCRIPTEN__
    if (in_web_page()) emscripten_set_devicemotion_callback(nullptr, 0, nullptr);
#endif
    // The sensor is closed before its subsystem shuts down.
    if (accel_ != nullptr) SDL_SensorClose(accel_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void TiltSensor::fill(DrivingKeys& keys, const Gamepad* pad, float mouse_x, float width,
                      float seconds) {
    const bool want = VehicleSettings::instance().control_mode == VehicleSettings::tilt;
    // Calls the page only when the wish changes, not every frame.
    if (want != motion_wanted_) web_page_want_motion(want);
    motion_wanted_ = want;
    // Never cleared once set, so page readings then win for good.
    if (page_motion_) {
        keys.tilt_source = TiltSource::device;
        keys.steer_axis = TiltSteering::from_gravity(page_gravity_);
        return;
    }
    float v[3] = {0.0f, 0.0f, 0.0f};
    // A failed read falls through to the gamepad.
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
    // Dropping to the mouse clears the roll, so a gyro used later starts level.
    gyro_roll_ = 0.0f;
    keys.tilt_source = TiltSource::mouse;
    keys.steer_axis = TiltSteering::from_mouse(mouse_x, width);
}

}  // namespace engine
