/*
 * Keeps at most one SDL game controller open and turns it into driving levels, motion readings and
 * rumble. The constructor opens the first controller it finds, and handle() replaces it as devices
 * come and go. The other methods test controller_ or the sensor flags first, so without a pad they
 * send and read nothing.
 */
#include "platform/app/gamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/vehicle/driving_keys.hpp"

namespace engine {

Gamepad::Gamepad() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    open_first();
}

Gamepad::~Gamepad() {
    // The controller has to be closed before the subsystem it belongs to is shut down.
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::open_first() {
    // An open pad is kept, so a second one is ignored until the first goes.
    if (controller_ != nullptr || !subsystem_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_ == nullptr) continue;
        has_accel_ =
            SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
        has_gyro_ = SDL_GameControllerHasSensor(controller_, SDL_SENSOR_GYRO) &&
                    SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
        return;
    }
}

void Gamepad::close() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    has_accel_ = has_gyro_ = false;
}

// A removal event carries an instance id, not a device index, hence the comparison with the open
// pad's own id.
void Gamepad::handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        open_first();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr &&
               e.cdevice.which ==
                   SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        close();
        open_first();
    }
}

namespace {

std::optional<glm::vec3> sensor(_SDL_GameController* pad, SDL_SensorType type) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_GameControllerGetSensorData(pad, type, v, 3) != 0) return std::nullopt;
    return glm::vec3(v[0], v[1], v[2]);
}

}  // namespace

std::optional<glm::vec3> Gamepad::accelerometer() const {
    if (!has_accel_) return std::nullopt;
    return sensor(controller_, SDL_SENSOR_ACCEL);
}

std::optional<glm::vec3> Gamepad::gyro() const {
    if (!has_gyro_) return std::nullopt;
    return sensor(controller_, SDL_SENSOR_GYRO);
}

void Gamepad::rumble() {
    // Counted even with no pad: this is the number of rumbles asked for.
    ++rumbles_;
    if (controller_ == nullptr) return;
    // A controller without motors refuses; the vibration is a nicety, so that is fine.
    SDL_GameControllerRumble(controller_, 0xa000, 0xc000, rumble_ms);
}

void Gamepad::fill(DrivingKeys& keys) {
    if (controller_ == nullptr) {
        // Zeroed once, on the first call after the pad goes; later calls leave the levels to
        // others.
        if (feeding_) keys.gas_level = keys.brake_level = keys.steer_level = 0.0f;
        feeding_ = false;
        return;
    }
    feeding_ = true;
    auto axis = [this](SDL_GameControllerAxis a) {
        return static_cast<float>(SDL_GameControllerGetAxis(controller_, a)) / 32767.0f;
    };
    constexpr float dead_zone = 0.15f;
    const float stick = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // A raw -32768 comes out just below -1, hence the clamp. Values past the dead zone are not
    // rescaled, so steering starts at about 0.15.
    keys.steer_level = std::abs(stick) < dead_zone ? 0.0f : std::clamp(stick, -1.0f, 1.0f);
    keys.gas_level = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f, 1.0f);
    keys.brake_level = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f, 1.0f);
}

}  // namespace engine
