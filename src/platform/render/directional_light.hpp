#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// The scene's sun: light travels along its object's forward. With none in the scene the
// renderer uses a default sun from high up front-left.
class DirectionalLight final : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.38f, 0.42f, 0.48f};

    // World direction the light travels in (unit length).
    glm::vec3 direction() const;
    static glm::vec3 default_direction();
};

}  // namespace engine
