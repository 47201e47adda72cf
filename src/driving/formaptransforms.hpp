#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// The map camera's pose for every level, indexed by level index.
class Formaptransforms final : public engine::Component {
public:
    std::vector<glm::vec3> mapcampos;
    std::vector<glm::vec3> mapcamrot;  // Euler angles, degrees
    engine::SceneObject* mapcamera = nullptr;

    static inline engine::InstanceSlot<Formaptransforms> newinstance;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
};
