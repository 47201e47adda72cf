#pragma once
// What the physics world's sources share: its record of one Bullet collision object and the
// conversions between the engine's maths and Bullet's.

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_raycaster.hpp"
#include "platform/scene/transform.hpp"
#include "platform/scene/transform_watch.hpp"

namespace engine {

namespace physics_detail {
// A contact point this close counts as touching; further ones only keep a pair alive.
inline constexpr float touch_distance = 0.005f;

inline btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform pose_of(const Transform& t, const glm::vec3& offset) {
    const glm::quat r = t.rotation();
    return btTransform(to_bt(r), to_bt(t.position() + r * offset));
}
}  // namespace physics_detail

// One Bullet collision object and what it stands for: a RigidBody (its shape made of the
// colliders that belong to it) or a collider of its own. Fields are declared so that the
// Bullet objects are destroyed before the shapes they use.
struct PhysicsWorld::Body {
    SceneObject* object = nullptr;
    RigidBody* rigid = nullptr;     // a rigid body record
    Collider* collider = nullptr;   // a collider record
    RigidBody* rides_on = nullptr;  // a trigger collider below a RigidBody
    bool trigger = false;
    std::vector<Collider*> members;  // colliders shaping a rigid body
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> bullet;  // a btRigidBody for rigid bodies
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    glm::vec3 offset{0.0f};  // body origin in the object's space (centre or centre of mass)
    glm::vec3 scale{1.0f};
    TransformWatch watch;  // on its object's transform while in the world
    // A static collider that moves (a traffic car) has a roomier box in Bullet's broadphase,
    // so that the broadphase tree is touched only when the collider leaves it.
    btVector3 room_min{0, 0, 0};
    btVector3 room_max{0, 0, 0};
    btScalar reach = 0;  // from its origin to its box's farthest corner, thresholds included
    // The same from its object's origin, with some to spare for rounding.
    btScalar loose_reach = 0;
    bool has_room = false;
    // Its object's pose at the last sync, which Bullet is given only when it may read it
    // (the bullet object's user index 3 is then 1; see BatchedBroadphase).
    glm::vec3 pending_position{0.0f};
    glm::quat pending_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool in_world = false;
    bool vehicle_in_world = false;
    std::size_t slot = 0;  // its place in the world's list of records

    btRigidBody* rigid_bullet() const { return static_cast<btRigidBody*>(bullet.get()); }
    bool dynamic() const { return rigid != nullptr && !rigid->is_kinematic(); }
    bool moves() const { return rigid != nullptr || rides_on != nullptr; }
};

}  // namespace engine
