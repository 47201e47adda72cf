#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {
class SceneObject;
}

// The map camera's pose for every level, indexed by level index.
class Formaptransforms final : public engine::Component {
public:
    std::vector<glm::vec3> mapcampos;
    std::vector<glm::vec3> mapcamrot;  // Euler angles, degrees
    engine::SceneObject* mapcamera = nullptr;

    static inline Formaptransforms* newinstance = nullptr;

    void on_create() override;
    void on_destroy() override;
};
