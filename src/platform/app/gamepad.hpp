#pragma once
#include <optional>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

struct DrivingKeys;

// The first game controller plugged in, for the handset's vibration: a short rumble. With
// none, or one that cannot rumble, rumbling does nothing. Owns SDL's game-controller
// subsystem while it lives.
class Gamepad {
public:
    static constexpr unsigned rumble_ms = 300;

    Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    ~Gamepad();

    // Controllers coming and going.
    void handle(const SDL_Event& event);
    bool connected() const { return controller_ != nullptr; }
    void rumble();
    // The triggers and the left stick as held levels of the car's keys (right trigger gas,
    // left trigger brake). Without a pad it leaves them alone, except to let go once when
    // the pad goes.
    void fill(DrivingKeys& keys);
    int rumbles() const { return rumbles_; }
    // The pad's motion sensors, where it has them (switched on as it is opened).
    std::optional<glm::vec3> accelerometer() const;
    std::optional<glm::vec3> gyro() const;

private:
    void open_first();
    void close();

    bool subsystem_ = false;
    _SDL_GameController* controller_ = nullptr;
    int rumbles_ = 0;
    bool feeding_ = false;
    bool has_accel_ = false;
    bool has_gyro_ = false;
};

}  // namespace engine
