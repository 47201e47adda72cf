#pragma once
#include <glm/glm.hpp>

#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"

class btRigidBody;
class btRaycastVehicle;

namespace engine {

// A body that physics moves: its object's colliders (and those of its descendants that
// have no RigidBody of their own) give its shape. A kinematic body stands still under
// forces and is moved only through its object's transform; a dynamic one is moved by the
// world, which writes its pose back to the object after each step.
//
// mass, drag, gravity and centre of mass are read when the body enters the world.
class RigidBody final : public Component {
public:
    float mass = 1.0f;           // kilograms
    float drag = 0.0f;           // linear damping, 0 (none) to 1
    float angular_drag = 0.05f;  // angular damping, 0 to 1
    bool use_gravity = true;
    glm::vec3 center_of_mass{0.0f};  // in the object's local space

    bool is_kinematic() const { return kinematic_; }
    // Switching to kinematic stops the body at once; switching back it starts from rest.
    void set_kinematic(bool kinematic);

    // World-space metres per second and radians per second. Zero while not in the world.
    glm::vec3 velocity() const;
    void set_velocity(const glm::vec3& v);
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& w);
    // A push of `impulse` newton-seconds through the centre of mass.
    void add_impulse(const glm::vec3& impulse);

    // In the Bullet world right now (enabled on an active object).
    bool in_world() const;
    // The Bullet body behind this component, once created; for engine code (the car).
    btRigidBody* bullet_body() const;
    // The raycast car attached with PhysicsWorld::attach_vehicle, or nullptr.
    btRaycastVehicle* vehicle() const;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::Body* record_ = nullptr;
    bool kinematic_ = false;
};

}  // namespace engine
