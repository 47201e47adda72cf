#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace engine {

struct PhysicsWorld::Body {};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physics_phase(Scene&) {}
glm::vec3 PhysicsWorld::gravity() const {
    return {0.0f, -9.81f, 0.0f};
}
void PhysicsWorld::set_gravity(const glm::vec3&) {}
std::size_t PhysicsWorld::body_count() const {
    return 0;
}
bool PhysicsWorld::has_body(const SceneObject&) const {
    return false;
}
void PhysicsWorld::add_step_listener(FixedStepListener&) {}
void PhysicsWorld::remove_step_listener(FixedStepListener&) {}
btRaycastVehicle& PhysicsWorld::attach_vehicle(RigidBody&) {
    static btRaycastVehicle* none = nullptr;
    return *none;
}
void PhysicsWorld::add_rigid_body(RigidBody&) {}
void PhysicsWorld::remove_rigid_body(RigidBody&) {}
void PhysicsWorld::forget_rigid_body(RigidBody&) {}
void PhysicsWorld::set_kinematic(RigidBody&, bool) {}
PhysicsWorld::Body* PhysicsWorld::body_of(const RigidBody&) const {
    return nullptr;
}
void PhysicsWorld::add_collider(Collider&) {}
void PhysicsWorld::remove_collider(Collider&) {}

}  // namespace engine
