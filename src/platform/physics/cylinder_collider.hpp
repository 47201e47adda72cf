#pragma once
#include "platform/physics/collider.hpp"

namespace engine {

// An upright cylinder (along the object's Y axis), centred on `center`.
class CylinderCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 1.0f;

    std::unique_ptr<btCollisionShape> make_shape(const glm::vec3& scale) const override;
};

}  // namespace engine
