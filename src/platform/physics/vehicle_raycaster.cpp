/*
 * Casts a wheel's ray through the Bullet world and reports the nearest solid hit, dropping
 * unwanted objects before their shapes are tested.
 */
#include "platform/physics/vehicle_raycaster.hpp"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
struct GroundOnly final : btCollisionWorld::ClosestRayResultCallback {
    GroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject* chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Filtering must happen here: a trigger lying above the road would otherwise win as the
        // closest hit and hide it.
        if (object == chassis_ || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    const btCollisionObject* chassis_;
};
}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    GroundOnly ray(from, to, chassis_);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.safeNormalize();
    // A share of the ray's length, not metres: a hit 0.5 m along a 2 m ray gives 0.25.
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
