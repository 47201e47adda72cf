/*
 * Passes a body's settings, motion and lifecycle on to the physics world, which on_create looks up
 * and which holds the Bullet body. Before on_create and after on_destroy there is no world, so
 * reads give zero or null and velocities and impulses are dropped. They are also dropped while the
 * body is kinematic.
 */
#include "platform/physics/rigid_body.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/scene/scene.hpp"

namespace engine {

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    // Changed before the world is called, so code there that asks is_kinematic() already gets the
    // new value.
    kinematic_ = kinematic;
    if (world_ != nullptr) world_->set_kinematic(*this);
}

glm::vec3 RigidBody::velocity() const {
    const btRigidBody* b = bullet_body();
    if (b == nullptr || !in_world()) return glm::vec3(0.0f);
    const btVector3& v = b->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

void RigidBody::set_velocity(const glm::vec3& v) {
    btRigidBody* b = bullet_body();
    if (b == nullptr || kinematic_) return;
    b->setLinearVelocity(btVector3(v.x, v.y, v.z));
    // Bullet skips sleeping bodies and a new velocity does not wake one, so without this a resting
    // body would stay put.
    b->activate(true);
}

glm::vec3 RigidBody::angular_velocity() const {
    const btRigidBody* b = bullet_body();
    if (b == nullptr || !in_world()) return glm::vec3(0.0f);
    const btVector3& w = b->getAngularVelocity();
    return {w.x(), w.y(), w.z()};
}

void RigidBody::set_angular_velocity(const glm::vec3& w) {
    btRigidBody* b = bullet_body();
    if (b == nullptr || kinematic_) return;
    b->setAngularVelocity(btVector3(w.x, w.y, w.z));
    b->activate(true);
}

void RigidBody::add_impulse(const glm::vec3& impulse) {
    btRigidBody* b = bullet_body();
    if (b == nullptr || kinematic_ || !in_world()) return;
    // Adds impulse / mass to the velocity and no spin: 10 newton-seconds on 2 kg add 5 m/s.
    b->applyCentralImpulse(btVector3(impulse.x, impulse.y, impulse.z));
    b->activate(true);
}

bool RigidBody::in_world() const {
    return world_ != nullptr && world_->rigid_in_world(*this);
}

btRigidBody* RigidBody::bullet_body() const {
    return world_ != nullptr ? world_->bullet_of(*this) : nullptr;
}

btRaycastVehicle* RigidBody::vehicle() const {
    return world_ != nullptr ? world_->vehicle_of(*this) : nullptr;
}

void RigidBody::on_create() {
    world_ = &scene().system<PhysicsWorld>();
    world_->create_rigid_body(*this);
}

void RigidBody::on_enable() {
    if (world_ != nullptr) world_->add_rigid_body(*this);
}

void RigidBody::on_disable() {
    if (world_ != nullptr) world_->remove_rigid_body(*this);
}

void RigidBody::on_destroy() {
    if (world_ != nullptr) world_->forget_rigid_body(*this);
    world_ = nullptr;
}

}  // namespace engine
