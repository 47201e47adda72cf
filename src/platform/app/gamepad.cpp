#include "platform/app/gamepad.hpp"

#include <SDL.h>

namespace engine {

Gamepad::Gamepad() {
    open_first();
}

Gamepad::~Gamepad() {
    close();
}

void Gamepad::open_first() {
    if (controller_ != nullptr || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_ != nullptr) return;
    }
}

void Gamepad::close() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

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

void Gamepad::rumble() {
    ++rumbles_;
    if (controller_ == nullptr) return;
    // A controller without motors refuses; the vibration is a nicety, so that is fine.
    SDL_GameControllerRumble(controller_, 0xa000, 0xc000, rumble_ms);
}

}  // namespace engine
