#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btCollisionObject;

namespace engine {

// Finds the ground under a wheel of a raycast car. Unlike Bullet's default it passes
// through trigger zones and the car's own body, so a car drives through a finish zone
// instead of over it.
class VehicleRaycaster final : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(&world), chassis_(&chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld* world_;
    const btCollisionObject* chassis_;
};

}  // namespace engine
