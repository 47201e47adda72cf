#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

// Owns the music mode; it has no behaviour of its own.
class Checkforwhichsound final : public engine::Component {
public:
    // Gameplay music (true) or the main menu's (false). Raised when the main loading screen
    // closes, lowered by the home handlers.
    static inline engine::ClassField<Checkforwhichsound, bool> yessound{"yessound"};
};
