#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The music: the main-menu music in the menus, one randomly drawn gameplay track in a
// level, and a new draw whenever that track has stopped.
class Checkforsounds final : public engine::Component {
public:
    std::vector<engine::SceneObject*> audios;  // one gameplay track each
    engine::SceneObject* mainmenusound = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
    void on_update() override;
    // Draws a gameplay track and starts it.
    void onclick();

private:
    engine::SceneObject* selected() const;
};
