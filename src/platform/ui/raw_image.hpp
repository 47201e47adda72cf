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
};

}  // namespace engine
