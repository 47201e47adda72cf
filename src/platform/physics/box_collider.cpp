/*
 * Makes a Bullet box of the scaled size; Bullet takes half edges, so size 2 at scale -3 gives 3.
 */
#include "platform/physics/box_collider.hpp"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
