/*
 * Enters the collider in its scene's physics world when enabled; disabling it before any enable
 * does nothing.
 */
#include "platform/physics/collider.hpp"

#include "platform/physics/physics_world.hpp"

namespace engine {

void Collider::on_enable() {
    world_ = &scene().system<PhysicsWorld>();
    world_->add_collider(*this);
}

void Collider::on_disable() {
    if (world_ != nullptr) world_->remove_collider(*this);
}

}  // namespace engine
