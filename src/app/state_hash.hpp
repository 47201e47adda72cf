#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Application;
}

// What a run ended with, as one number: every store key of the game, the scene and the
// level being played, and the player car's pose to the bit. Two runs from the same inputs
// end with the same hash; a replay prints it so that they can be compared.
std::uint64_t state_hash(engine::Application& app);
// "state " and the hash in hexadecimal.
std::string state_line(engine::Application& app);
