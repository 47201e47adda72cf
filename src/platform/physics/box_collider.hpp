#pragma once
#include "platform/physics/collider.hpp"

namespace engine {

// An axis-aligned box in its object's space.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};  // full edge lengths, before the object's scale

    std::unique_ptr<btCollisionShape> make_shape(const glm::vec3& scale) const override;
};

}  // namespace engine
