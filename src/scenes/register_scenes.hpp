#pragma once

namespace engine {
class Application;
}

// Registers the consent scene (build index 0) and the game scene (1), and the game's
// script types.
void register_scenes(engine::Application& app);
