#pragma once

namespace engine {
class Scene;
}

// Builds the spin-wheel mini-game (build index 2): the wheel, its free-turn offer and its
// coin exchange, with a back button to the first scene.
void build_minigame_scene(engine::Scene& scene);
