#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// The root of a screen-space UI tree. Its rectangle is the whole screen measured in
// reference pixels: the reference canvas scales with the window until one side matches, so
// it is at least the reference size both ways and a 1920x1080 layout fits any window. A
// canvas with an upright reference takes it in a window taller than wide, so its objects'
// upright placements keep the size they have in a wide window of the same height.
class Canvas final : public Component {
public:
    glm::vec2 reference_size{1920.0f, 1080.0f};
    glm::vec2 upright_reference{0.0f};  // none: the one reference for every shape
    int sort_order = 0;                 // higher canvases draw on top and take taps first

    // The canvas's size in reference pixels for a screen of `screen` pixels.
    glm::vec2 size_for_screen(glm::vec2 screen) const;
    float scale_for_screen(glm::vec2 screen) const;
    // The reference in force for a screen of `screen` pixels.
    glm::vec2 reference_for_screen(glm::vec2 screen) const;
};

}  // namespace engine
