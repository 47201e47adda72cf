#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The consent scene: asks once for the privacy terms, then waits on a loading panel and
// loads the game scene.
class PrivacyManager final : public engine::Component {
public:
    static constexpr double step_delay = 3.0;  // game-clock seconds, twice
    static constexpr int game_scene = 1;

    engine::SceneObject* privacypanal = nullptr;
    engine::SceneObject* loading = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_start() override;
    void Accept();
    void OpenPrivacy();
    void loadads();
    void GoToMain();
};
