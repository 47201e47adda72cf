#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class SceneObject;
}

// Marks the newest unlocked level on the level-selection screen.
class LevelSelectionHandler final : public engine::Component {
public:
    std::vector<engine::SceneObject*> shiners;  // one highlight per level button

    void on_enable() override;
};
