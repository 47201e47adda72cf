#include "platform/physics/rigid_body.hpp"

#include "platform/physics/physics_world.hpp"

namespace engine {

void RigidBody::set_kinematic(bool kinematic) {
    kinematic_ = kinematic;
}
glm::vec3 RigidBody::velocity() const {
    return glm::vec3(0.0f);
}
void RigidBody::set_velocity(const glm::vec3&) {}
glm::vec3 RigidBody::angular_velocity() const {
    return glm::vec3(0.0f);
}
void RigidBody::set_angular_velocity(const glm::vec3&) {}
void RigidBody::add_impulse(const glm::vec3&) {}
bool RigidBody::in_world() const {
    return false;
}
btRigidBody* RigidBody::bullet_body() const {
    return nullptr;
}
btRaycastVehicle* RigidBody::vehicle() const {
    return nullptr;
}
void RigidBody::on_create() {}
void RigidBody::on_enable() {}
void RigidBody::on_disable() {}
void RigidBody::on_destroy() {}

}  // namespace engine
