#pragma once
#include <filesystem>

namespace engine {
class Scene;
}

// Builds the game scene (build index 1): menus, panels, loading screens, the player car,
// the driving controls and the level courses read from `levels_dir`.
void build_game_scene(engine::Scene& scene, const std::filesystem::path& levels_dir);
