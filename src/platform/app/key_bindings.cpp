/*
 * Maps each driving action to one SDL scancode and settles which keys may be chosen. `assign` is
 * the one way to change a key after construction; it asks `kept` first and swaps keys where
 * needed, which keeps them distinct. The fixed keys from `always` stand apart from the chosen
 * ones, and `kept` refuses them so the two sets never overlap.
 */
#include "platform/app/key_bindings.hpp"

#include <SDL.h>

namespace engine {

// In the order of Action, which indexes this array.
KeyBindings::KeyBindings()
    : keys_{SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_R} {}

const char* KeyBindings::action_name(int action) {
    static constexpr const char* names[] = {"gas", "brake", "left", "right", "reverse"};
    return action >= 0 && action < action_count ? names[action] : "";
}

std::string KeyBindings::key_name(int scancode) {
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int KeyBindings::key_named(std::string_view name) {
    // Copied into a string because a string_view need not end in a zero.
    const SDL_Scancode s = SDL_GetScancodeFromName(std::string(name).c_str());
    return s == SDL_SCANCODE_UNKNOWN ? 0 : static_cast<int>(s);
}

bool KeyBindings::kept(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_F3:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_F12:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_UNKNOWN:
            return true;
        default:
            return scancode < 0 || scancode >= SDL_NUM_SCANCODES;
    }
}

bool KeyBindings::backs_out(int scancode) {
    return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK;
}

std::array<int, 2> KeyBindings::always(int action) {
    switch (action) {
        case gas:
            return {SDL_SCANCODE_UP, 0};
        case brake:
            return {SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE};
        case left:
            return {SDL_SCANCODE_LEFT, 0};
        case right:
            return {SDL_SCANCODE_RIGHT, 0};
        default:
            return {0, 0};
    }
}

void KeyBindings::assign(int action, int scancode) {
    if (action < 0 || action >= action_count || kept(scancode)) return;
    const int old = key(action);
    // With gas on W and brake on S, giving gas S first moves brake to W.
    for (int& k : keys_) {
        if (k == scancode) k = old;
    }
    keys_[static_cast<std::size_t>(action)] = scancode;
}

}  // namespace engine
