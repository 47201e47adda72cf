#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"

class btCollisionShape;

namespace engine {

// A collision shape on an object. Placed on an object with a RigidBody, or below one with
// no RigidBody of its own in between, it becomes part of that body; otherwise it is a
// static collider that follows its object's transform. A trigger never pushes anything
// back: it only reports what enters it. A trigger stays a body of its own.
//
// Shape and trigger flag are read when the collider enters the world (enabled on an active
// object); change them while it is disabled.
class Collider : public Component {
public:
    bool is_trigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    // The Bullet shape for this collider, measured in metres after `scale` (the object's
    // lossy scale relative to the body it belongs to). Centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> make_shape(const glm::vec3& scale) const = 0;

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::Body* record_ = nullptr;  // when it is a body of its own
    bool live_ = false;   // enabled on an active object, so in the world or in its body's shape
    bool fresh_ = false;  // waiting in the world's list of colliders added this frame
};

}  // namespace engine
