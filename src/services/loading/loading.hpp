#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine
class Gamemng;

// The short loading screen, on the game manager's `loadingscreen` panel. Its bar is full
// after one frame; closing hands the level to outcome detection and the level manager,
// unless main-menu Play opened it.
class Loading final : public engine::Component {
public:
    engine::SceneObject* Loadings = nullptr;  // carries the bar image
    Gamemng* gm = nullptr;
    float timer = 0.0f;
    bool isloaded = false;
    bool check = false;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;
    void on_disable() override;
};
