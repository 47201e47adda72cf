#pragma once

#include <filesystem>

namespace engine {
class Application;
}

// Registers the consent scene (build index 0) and the game scene (1) with its courses read
// from `levels_dir`, the game's script types, and puts the game's art in the engine's
// libraries (GameArt).
void register_scenes(engine::Application& app, const std::filesystem::path& levels_dir);
