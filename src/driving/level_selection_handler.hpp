#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Marks the newest unlocked level on the level-selection screen.
class LevelSelectionHandler final : public engine::Component {
public:
    std::vector<engine::SceneObject*> shiners;  // one highlight per level button

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
};
