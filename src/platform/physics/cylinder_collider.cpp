/*
 * Makes a Bullet cylinder along Y; the larger of the X and Z scales sets the radius: 0.5 at scale
 * (2, 1, 3) gives 1.5.
 */
#include "platform/physics/cylinder_collider.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> CylinderCollider::make_shape(const glm::vec3& scale) const {
    const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    const float half_height = std::abs(height * scale.y) * 0.5f;
    return std::make_unique<btCylinderShape>(btVector3(r, half_height, r));
}

}  // namespace engine
