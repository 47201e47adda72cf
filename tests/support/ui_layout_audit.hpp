#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
class UiAtlas;
}  // namespace engine

namespace test_support {

// Checks what a player sees of a scene's UI at one window size: no two controls or texts
// overlap, no text spills out of its rectangle, captions keep clear of their button's
// sides, and everything stays inside the screen's safe margins. Each canvas is checked on
// its own, and a full-screen panel shields whatever was drawn before it.
class UiLayoutAudit {
public:
    float safe_margin = 16.0f;      // reference pixels kept clear at the screen's edges
    float caption_padding = 12.0f;  // from a caption to its button's left and right sides
    // Objects that are one control whatever they hold (a gear lever with its buttons).
    std::function<bool(const engine::SceneObject&)> is_control;

    // One line per fault, naming the objects by path; empty when the layout holds.
    std::vector<std::string> audit(const engine::Scene& scene, glm::vec2 screen,
                                   const engine::UiAtlas& atlas) const;
};

}  // namespace test_support
