#pragma once
#include "platform/physics/collider.hpp"

namespace engine {

// An upright cone (apex up the object's Y axis), centred on `center`: its base circle lies
// height/2 below the centre and its apex height/2 above. A traffic cone standing on the
// ground at its object's origin has center = (0, height/2, 0).
class ConeCollider final : public Collider {
public:
    float radius = 0.25f;
    float height = 0.7f;

    std::unique_ptr<btCollisionShape> make_shape(const glm::vec3& scale) const override;
};

}  // namespace engine
