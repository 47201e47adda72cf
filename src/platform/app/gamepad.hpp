#pragma once

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The first game controller plugged in, for the handset's vibration: a short rumble. With
// none, or one that cannot rumble, rumbling does nothing. Needs SDL's game-controller
// subsystem (the Window starts it).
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
    int rumbles() const { return rumbles_; }

private:
    void open_first();
    void close();

    _SDL_GameController* controller_ = nullptr;
    int rumbles_ = 0;
};

}  // namespace engine
