#pragma once

#include <filesystem>

namespace engine {
class Application;
}

// Registers the consent scene (build index 0) and the game scene (1) with its courses read
// from `levels_dir`, and the game's script types.
void register_scenes(engine::Application& app, const std::filesystem::path& levels_dir);
