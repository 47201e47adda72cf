#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class TextLabel;
}  // namespace engine

// Makes a choice of the options panel read as chosen or not at a glance: its toggle gives it
// the selected sprite while the choice is in force, and then it is filled and ticked (and a
// switch says "on"); otherwise it is a dim tile (and says "off").
class ChoiceMark final : public engine::Component {
public:
    std::string selectedsprite;
    engine::SceneObject* tick = nullptr;
    // A switch's caption and what it reads each way; empty texts leave the caption alone.
    engine::TextLabel* caption = nullptr;
    std::string ontext;
    std::string offtext;
    glm::vec4 selectedcolor{1.0f};
    glm::vec4 normalcolor{1.0f};

    static void describe(engine::TypeInfo& type);

    // After the frame's steps, so the toggles have set this frame's looks.
    void on_late_update() override;
};
