#include "platform/physics/cone_collider.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> ConeCollider::make_shape(const glm::vec3& scale) const {
    const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    const float h = std::abs(height * scale.y);
    auto shape = std::make_unique<btConeShape>(r, h);
    // The margin lies outside a cone's surface; keep it small so the cone is its own size.
    shape->setMargin(std::min(0.01f, 0.25f * std::min(r, h)));
    return shape;
}

}  // namespace engine
