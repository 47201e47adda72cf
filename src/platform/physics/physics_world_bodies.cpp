// The physics world's records of bodies and colliders, and the Bullet objects made for them.
#include <algorithm>

#include "platform/physics/batched_broadphase.hpp"
#include "platform/physics/physics_world_body.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

using namespace physics_detail;

// ---- rigid bodies

PhysicsWorld::Body* PhysicsWorld::record_of(const RigidBody& rb) const {
    return rb.record_;
}

// Safe to call again: a body that already has a record keeps it, which add_rigid_body and
// attach_vehicle rely on. The compound starts empty and gets its children in rebuild_shape, so the
// body has no extent until it is added.
void PhysicsWorld::create_rigid_body(RigidBody& rb) {
    if (rb.record_ != nullptr) return;
    auto body = std::make_unique<Body>();
    body->object = &rb.object();
    body->rigid = &rb;
    body->compound = std::make_unique<btCompoundShape>();
    // Bullet reads mass 0 as static, so a mass of 0 becomes 0.001 here. insert sets the real mass
    // and inertia later through apply_motion_type.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr,
                                                  body->compound.get());
    auto bullet = std::make_unique<btRigidBody>(info);
    // The record lives on the heap behind a unique_ptr, so this pointer holds while bodies_ grows
    // or is reordered.
    bullet->setUserPointer(body.get());
    body->bullet = std::move(bullet);
    rb.record_ = body.get();
    keep_record(std::move(body));
}

// Gathers the members anew on each entry, so changes made to the hierarchy while the body was out
// of the world are picked up here.
void PhysicsWorld::add_rigid_body(RigidBody& rb) {
    create_rigid_body(rb);
    Body& body = *rb.record_;
    if (body.in_world) return;
    // The live colliders below it that belong to it and not to a nearer RigidBody.
    body.members.clear();
    std::vector<Collider*> triggers;
    std::vector<SceneObject*> stack{body.object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& component : o->components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            // owner_for climbs from the collider to the nearest RigidBody, so the walk may pass
            // through a nested body's objects without taking their colliders.
            if (c == nullptr || !c->live_ || owner_for(*c) != &rb) continue;
            if (c->is_trigger) {
                triggers.push_back(c);
            } else {
                // A collider that was live before this body came in may have a static record of
                // its own; kept, it would collide a second time beside the compound's child.
                if (c->record_ != nullptr) free_record(*c->record_);
                body.members.push_back(c);
            }
        }
        for (std::size_t i = 0; i < o->child_count(); ++i) {
            // An inactive child is left out together with everything below it.
            if (o->child(i)->active_in_hierarchy()) stack.push_back(o->child(i));
        }
    }
    // Has to come before insert, which places the body by the offset set here and works out
    // inertia from the compound's children.
    rebuild_shape(body);
    insert(body);
    if (!settling_) fresh_bodies_.push_back(&rb);
    // Triggers ride on the body; remake them now that it is in.
    for (Collider* c : triggers) {
        remove_collider(*c);
        add_collider(*c);
    }
}

// Takes the body out but keeps its record, members and vehicle, so that add_rigid_body can bring
// it back. forget_rigid_body is the one that frees the record.
void PhysicsWorld::remove_rigid_body(RigidBody& rb) {
    Body* body = record_of(rb);
    if (body == nullptr || !body->in_world) return;
    extract(*body);
    contacts_.forget(*body->object);
    // Its triggers go with it and stay live, so that they come back with it.
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        if (bodies_[i]->rides_on == &rb) {
            Collider& c = *bodies_[i]->collider;
            if (bodies_[i]->in_world) contacts_.forget(c.object());
            free_record(*bodies_[i]);
            c.live_ = true;
        }
    }
}

void PhysicsWorld::forget_rigid_body(RigidBody& rb) {
    // The list holds plain pointers, so the entry goes even when the body has no record.
    std::erase(fresh_bodies_, &rb);
    Body* body = record_of(rb);
    if (body == nullptr) return;
    if (body->in_world) contacts_.forget(*body->object);
    free_record(*body);
}

// insert reads is_kinematic() to choose mass, flags and activation, so the component's flag must
// have its new value before this call. Out of the world, stopping the body is enough: the next
// insert applies the rest.
void PhysicsWorld::set_kinematic(RigidBody& rb) {
    Body* body = record_of(rb);
    if (body == nullptr) return;
    btRigidBody* bullet = body->rigid_bullet();
    bullet->setLinearVelocity(btVector3(0, 0, 0));
    bullet->setAngularVelocity(btVector3(0, 0, 0));
    bullet->clearForces();
    // Bullet sorts bodies into static and moving ones as they are added: take it out and
    // put it back in. Its contacts stay known, so a touch that goes on is not told again.
    if (!body->in_world) return;
    extract(*body);
    insert(*body);
}

btRigidBody* PhysicsWorld::bullet_of(const RigidBody& rb) const {
    Body* body = record_of(rb);
    return body != nullptr ? body->rigid_bullet() : nullptr;
}

btRaycastVehicle* PhysicsWorld::vehicle_of(const RigidBody& rb) const {
    Body* body = record_of(rb);
    return body != nullptr ? body->vehicle.get() : nullptr;
}

bool PhysicsWorld::rigid_in_world(const RigidBody& rb) const {
    Body* body = record_of(rb);
    return body != nullptr && body->in_world;
}

// Works before or after the body enters the world, and a second call returns the same vehicle. The
// raycaster is made first because the vehicle keeps a pointer to it.
btRaycastVehicle& PhysicsWorld::attach_vehicle(RigidBody& chassis) {
    create_rigid_body(chassis);
    Body& body = *record_of(chassis);
    if (!body.vehicle) {
        body.raycaster = std::make_unique<VehicleRaycaster>(*dynamics_, *body.bullet);
        btRaycastVehicle::btVehicleTuning tuning;
        body.vehicle =
            std::make_unique<btRaycastVehicle>(tuning, body.rigid_bullet(), body.raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        body.vehicle->setCoordinateSystem(0, 1, 2);
    }
    // The car may have moved the centre of mass before attaching.
    if (body.in_world) {
        // Going through insert also registers the new vehicle as a Bullet action, which happens
        // nowhere else.
        extract(body);
        rebuild_shape(body);
        insert(body);
    }
    return *body.vehicle;
}

// ---- colliders

RigidBody* PhysicsWorld::owner_for(const Collider& c) {
    // Starts at the collider's own object, so a RigidBody beside it wins over one further up.
    // Whether that body is in the world plays no part; callers check that themselves.
    for (SceneObject* o = &c.object(); o != nullptr; o = o->parent()) {
        if (auto* rb = o->get_component<RigidBody>()) return rb;
    }
    return nullptr;
}

// Three outcomes: a solid collider below a RigidBody joins that body's compound, a trigger below
// one waits until the body is in the world, and the rest get a Bullet object of their own.
void PhysicsWorld::add_collider(Collider& c) {
    c.live_ = true;
    RigidBody* owner = owner_for(c);
    if (owner != nullptr && !c.is_trigger) {
        Body* body = record_of(*owner);
        if (body == nullptr || !body->in_world) return;  // it gathers its colliders when added
        // Adding the same collider twice must not give the compound two copies of its shape.
        if (std::find(body->members.begin(), body->members.end(), &c) == body->members.end()) {
            body->members.push_back(&c);
        }
        extract(*body);
        rebuild_shape(*body);
        insert(*body);
        if (!settling_) fresh_bodies_.push_back(owner);
        return;
    }
    // The trigger stays marked live, which is how add_rigid_body finds it when the body enters.
    if (owner != nullptr && !rigid_in_world(*owner)) return;
    if (settling_) return make_standalone(c);
    // Made before the next step rather than now, so that fields set right after adding it
    // count, and a level built in one go enters Bullet's tree once.
    if (!c.fresh_) {
        // The flag keeps the collider from being queued twice; remove_collider clears both the
        // flag and the entry.
        c.fresh_ = true;
        fresh_colliders_.push_back(&c);
    }
}

void PhysicsWorld::make_standalone(Collider& c) {
    auto body = std::make_unique<Body>();
    body->object = &c.object();
    body->collider = &c;
    body->rides_on = owner_for(c);
    body->trigger = c.is_trigger;
    Body& b = *body;
    c.record_ = &b;
    // Ownership moves into bodies_ here, so the steps below use the reference taken before. The
    // shape must be made before insert, which needs the Bullet object and the offset.
    keep_record(std::move(body));
    make_standalone_shape(b);
    insert(b);
}

// Asks again at the time of making: since it was queued, a collider may have been switched off,
// been given a record, or come under a RigidBody whose compound now holds it.
bool PhysicsWorld::pending_standalone(const Collider& c) {
    if (!c.live_ || c.record_ != nullptr) return false;
    const RigidBody* owner = owner_for(c);
    return owner == nullptr || c.is_trigger;
}

// A collider with its own record loses that record; one that shapes a rigid body is taken out of
// the members, and the compound is rebuilt if the body is in the world.
void PhysicsWorld::remove_collider(Collider& c) {
    c.live_ = false;
    if (!settling_ && c.fresh_) {
        std::erase(fresh_colliders_, &c);
        c.fresh_ = false;
    }
    if (c.record_ != nullptr) {
        if (c.record_->in_world) contacts_.forget(c.object());
        free_record(*c.record_);
        return;
    }
    RigidBody* owner = owner_for(c);
    Body* body = owner != nullptr ? owner->record_ : nullptr;
    if (body == nullptr) return;
    auto it = std::find(body->members.begin(), body->members.end(), &c);
    if (it == body->members.end()) return;
    body->members.erase(it);
    if (body->in_world) {
        extract(*body);
        rebuild_shape(*body);
        insert(*body);
    }
}

// ---- Bullet objects

void PhysicsWorld::make_standalone_shape(Body& body) {
    const Collider& c = *body.collider;
    const Transform& t = body.object->transform();
    body.scale = t.lossy_scale();
    // Scaled but not yet rotated; pose_of applies the rotation. A centre of (0, 1, 0) at scale 2
    // gives an offset of (0, 2, 0).
    body.offset = c.center * body.scale;
    // Frees the previous shape, so the new one must be set before Bullet next reads an existing
    // object.
    body.shapes.clear();
    body.shapes.push_back(c.make_shape(body.scale));
    if (!body.bullet) {
        body.bullet = std::make_unique<btCollisionObject>();
        body.bullet->setUserPointer(&body);
    }
    body.bullet->setCollisionShape(body.shapes.front().get());
    // Cleared first, so that an object that is no longer a trigger gets its contact response back.
    int flags = body.bullet->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.rides_on != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A trigger that rides on a body has to follow it, so it must not fall asleep.
        body.bullet->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    body.bullet->setCollisionFlags(flags);
}

void PhysicsWorld::rebuild_shape(Body& body) {
    btCompoundShape& compound = *body.compound;
    // The compound holds plain pointers to the child shapes, so they leave it before shapes frees
    // them. Taking the last one each time leaves the other indices alone.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    body.shapes.clear();
    const Transform& t = body.object->transform();
    const glm::vec3 origin = t.position();
    const glm::quat inverse = glm::inverse(t.rotation());
    body.offset = body.rigid->center_of_mass;
    body.scale = t.lossy_scale();
    for (Collider* c : body.members) {
        const Transform& ct = c->object().transform();
        const glm::vec3 world_center = ct.transform_point(c->center);
        // Bullet puts a body's origin at its centre of mass, so children are placed relative to
        // that. For an unrotated body at (10, 0, 0) with its centre of mass at (0, 0.5, 0), a
        // collider centred at (10, 2, 0) lands at (0, 1.5, 0).
        const glm::vec3 local = inverse * (world_center - origin) - body.offset;
        const glm::quat local_rotation = inverse * ct.rotation();
        // A child's btTransform here carries rotation and position but no scale, so the scale is
        // built into the shape.
        body.shapes.push_back(c->make_shape(ct.lossy_scale()));
        compound.addChildShape(btTransform(to_bt(local_rotation), to_bt(local)),
                               body.shapes.back().get());
    }
    body.rigid_bullet()->setCollisionShape(&compound);
}

void PhysicsWorld::apply_motion_type(Body& body) {
    btRigidBody& bullet = *body.rigid_bullet();
    const RigidBody& rb = *body.rigid;
    int flags = bullet.getCollisionFlags();
    if (rb.is_kinematic()) {
        // Zero mass makes Bullet mark the body static. Writing back the flags read before this
        // call removes that mark and leaves the body kinematic.
        bullet.setMassProps(0.0f, btVector3(0, 0, 0));
        bullet.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(rb.mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        // An empty compound has no usable bounds to derive inertia from. Zero inertia makes Bullet
        // ignore torque, so such a body moves without being turned.
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        bullet.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        bullet.setMassProps(mass, inertia);
        // Combines the new inertia with the body's current rotation, which is why insert places
        // the body first.
        bullet.updateInertiaTensor();
    }
    bullet.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angular_drag, 0.0f, 1.0f));
    // addRigidBody gives a dynamic body the world's gravity unless this flag is set, so it has to
    // be settled before the body is added.
    int rigid_flags = bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.use_gravity) rigid_flags |= BT_DISABLE_WORLD_GRAVITY;
    bullet.setFlags(rigid_flags);
    bullet.setGravity(rb.use_gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::place(Body& body) {
    const Transform& t = body.object->transform();
    const btTransform pose = pose_of(t, body.offset);
    broadphase_->unmark_waiting(*body.bullet);  // what waited is older than this
    body.bullet->setWorldTransform(pose);
    // Bullet derives a kinematic body's speed from the gap between these two poses; left at the
    // old one, a placement would look like a very fast move.
    body.bullet->setInterpolationWorldTransform(pose);
    // The watch's id is the index the record is about to get in watched_; extract uses it to find
    // the entry without a search.
    body.watch.start(body.object->transform(), moved_, static_cast<std::uint32_t>(watched_.size()));
    watched_.push_back(&body);
    if (body.rigid != nullptr) rigid_in_world_.push_back(&body);
}

void PhysicsWorld::insert(Body& body) {
    if (body.in_world) return;
    place(body);
    body.has_room = false;  // Bullet takes its exact box as it is added
    if (body.rigid != nullptr) {
        apply_motion_type(body);
        btRigidBody& bullet = *body.rigid_bullet();
        // Every rigid body meets static colliders, also a kinematic one, which Bullet
        // would otherwise file with the static ones.
        dynamics_->addRigidBody(&bullet, btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
        // Forced, since Bullet's plain setter will not leave DISABLE_DEACTIVATION; a body switched
        // from kinematic to dynamic needs that to be able to sleep again.
        if (body.rigid->is_kinematic() || body.vehicle) {
            bullet.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            bullet.forceActivationState(ACTIVE_TAG);
        }
        bullet.activate(true);
        // vehicle_in_world records that the action was added, so extract need not ask
        // is_kinematic(), which may have changed in between.
        if (body.vehicle && !body.rigid->is_kinematic()) {
            dynamics_->addAction(body.vehicle.get());
            body.vehicle_in_world = true;
        }
    } else if (body.rides_on != nullptr) {
        dynamics_->addCollisionObject(body.bullet.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        // The trigger sits on its own body and would otherwise touch it all the time. Each object
        // keeps its own ignore list, so both are told.
        if (btRigidBody* owner = bullet_of(*body.rides_on)) {
            body.bullet->setIgnoreCollisionCheck(owner, true);
            owner->setIgnoreCollisionCheck(body.bullet.get(), true);
        }
    } else {
        // Static colliders are masked from each other, so the broadphase makes no pairs between
        // them.
        dynamics_->addCollisionObject(
            body.bullet.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // As Bullet does with static bodies: asleep, its box is refreshed only when moved.
        body.bullet->forceActivationState(ISLAND_SLEEPING);
    }
    body.in_world = true;
}

void PhysicsWorld::extract(Body& body) {
    if (!body.in_world) return;
    const std::uint32_t slot = body.watch.id();
    body.watch.stop();
    broadphase_->unmark_waiting(*body.bullet);
    // The last entry fills the gap and takes over its id. With four entries, removing slot 1 moves
    // entry 3 there, and its watch then answers 1.
    watched_[slot] = watched_.back();
    watched_[slot]->watch.set_id(slot);
    watched_.pop_back();
    if (body.rigid != nullptr) std::erase(rigid_in_world_, &body);
    if (body.vehicle_in_world) {
        dynamics_->removeAction(body.vehicle.get());
        body.vehicle_in_world = false;
    }
    if (body.rigid != nullptr) {
        dynamics_->removeRigidBody(body.rigid_bullet());
    } else {
        if (body.rides_on != nullptr) {
            if (btRigidBody* owner = bullet_of(*body.rides_on)) {
                // The body may outlive this trigger's Bullet object, so its ignore list must let
                // go of it.
                owner->setIgnoreCollisionCheck(body.bullet.get(), false);
            }
        }
        dynamics_->removeCollisionObject(body.bullet.get());
    }
    body.in_world = false;
}

// Destroys the record, so neither the reference nor a pointer to it may be used afterwards. The
// component's record_ is cleared first, and later calls then see it as having no record.
void PhysicsWorld::free_record(Body& body) {
    extract(body);
    if (body.collider != nullptr) body.collider->record_ = nullptr;
    if (body.rigid != nullptr) body.rigid->record_ = nullptr;
    // A trigger riding on this body must not keep a pointer to it.
    if (body.rigid != nullptr) {
        for (auto& other : bodies_) {
            if (other->rides_on == body.rigid) {
                other->bullet->setIgnoreCollisionCheck(body.bullet.get(), false);
                other->rides_on = nullptr;
            }
        }
    }
    // The last record takes its place, so that freeing a course's records is linear.
    const std::size_t slot = body.slot;
    // The slot is copied beforehand because the move below destroys body. Of five records, freeing
    // slot 1 moves record 4 there and renumbers it; when the freed record is the last, popping it
    // is enough.
    if (slot + 1 != bodies_.size()) {
        bodies_[slot] = std::move(bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
}

void PhysicsWorld::keep_record(std::unique_ptr<Body> body) {
    // The size before the push is the index the record gets, and free_record depends on the two
    // staying equal.
    body->slot = bodies_.size();
    bodies_.push_back(std::move(body));
}

}  // namespace engine
