#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {

// The keys a desktop player drives with. Each action has one key of the player's choosing
// (W, S, A, D and R at first, by their place on the keyboard); the arrows and Space drive as
// well, whatever the choice. Keys are SDL scancodes, named as SDL names them ("W", "Left").
struct KeyBindings {
    enum Action { gas, brake, left, right, reverse, action_count };

    KeyBindings();
    int key(int action) const { return keys_[static_cast<std::size_t>(action)]; }

    // "gas", "brake"...: the action's name in settings.json.
    static const char* action_name(int action);
    static std::string key_name(int scancode);
    // 0 for a name that is no key.
    static int key_named(std::string_view name);
    // Keys no action may take: those the game keeps for itself (Escape, Enter, F3, F11,
    // F12) and those that always drive (the arrows, Space).
    static bool kept(int scancode);
    // Escape or a phone's back key: a wait for a key ends with no change.
    static bool backs_out(int scancode);
    // The keys that drive `action` whatever the choice (0 where there is none).
    static std::array<int, 2> always(int action);

    // Gives `action` the key; the action that had it takes `action`'s old key, so no key
    // ever drives two actions. A kept key changes nothing.
    void assign(int action, int scancode);

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<int, action_count> keys_;
};

}  // namespace engine
