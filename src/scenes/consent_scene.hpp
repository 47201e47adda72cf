#pragma once

namespace engine {
class Scene;
}

// Builds the consent scene (build index 0); for now it goes straight on to the game scene.
void build_consent_scene(engine::Scene& scene);
