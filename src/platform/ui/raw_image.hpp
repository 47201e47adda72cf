#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// A UI picture of a texture (a render target such as the map view, or a generated one);
// the game switches it with the component's enabled flag.
class RawImage final : public Component {
public:
    std::string texture;
    glm::vec4 color{1.0f};
    bool mirrored = false;  // left and right swapped, as a mirror shows a camera's view
    // A frame round the picture, in reference pixels, drawn while the picture is; a mirror's
    // housing, so the view reads as a mirror and not as a hole in the screen.
    float border = 0.0f;
    glm::vec4 border_color{0.08f, 0.09f, 0.11f, 1.0f};
};

}  // namespace engine
