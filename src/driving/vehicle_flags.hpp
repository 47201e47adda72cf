#pragma once
#include "platform/scene/class_field.hpp"

namespace engine {
class VehicleController;
}

// The game's class-wide flags that go with the player's car. Scripts reach them under the
// vehicle controller's name, where the game has always kept them.
class VehicleFlags {
public:
    // Raised while a level is played, with a request to set the sounds up: the main loading
    // screen raises it as it closes, the home handlers lower it.
    static inline engine::ClassField<engine::VehicleController, bool> soundcar{"soundcar"};
};
