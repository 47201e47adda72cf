#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics/batched_broadphase.hpp"
#include "platform/physics/fixed_step_listener.hpp"
#include "platform/physics/physics_world_body.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms, several megabytes
// up front; a course's obstacles are static, so only the cars touch a few dozen pairs at
// once. Past the pool Bullet takes from the heap, so a crowded moment still works.
btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(pool_sizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<BatchedBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())) {
    dynamics_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are many and seldom move; their boxes are refreshed when they do.
    dynamics_->setForceUpdateAllAabbs(false);
    broadphase_->set_pose_handover(&PhysicsWorld::hand_over_pose);
    bodies_.reserve(256);
    listeners_.reserve(4);
    // Swapped with the tracker's queue each step, so both keep their room.
    dispatching_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components are gone by now (the scene destroys its objects first); only Bullet's own
    // objects are touched here.
    for (auto& body : bodies_) {
        if (body->vehicle_in_world) dynamics_->removeAction(body->vehicle.get());
        if (body->in_world) dynamics_->removeCollisionObject(body->bullet.get());
    }
    bodies_.clear();
}

glm::vec3 PhysicsWorld::gravity() const {
    return to_glm(dynamics_->getGravity());
}

void PhysicsWorld::set_gravity(const glm::vec3& g) {
    dynamics_->setGravity(to_bt(g));
}

std::size_t PhysicsWorld::body_count() const {
    const auto pending = std::count_if(fresh_colliders_.begin(), fresh_colliders_.end(),
                                       [](const Collider* c) { return pending_standalone(*c); });
    return static_cast<std::size_t>(dynamics_->getNumCollisionObjects()) +
           static_cast<std::size_t>(pending);
}

namespace {

// The collision objects whose boxes meet a box.
struct ProxiesIn final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

std::vector<SceneObject*> PhysicsWorld::solids_near(const RigidBody& body,
                                                    const glm::vec3& position,
                                                    const glm::quat& rotation,
                                                    float clearance) const {
    // Every solid the probe comes within reach of, once each.
    struct SolidsNear final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        const SceneObject* owner = nullptr;
        float reach = 0.0f;
        std::vector<SceneObject*>* found = nullptr;

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                                 int, const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > reach) return 0;
            const btCollisionObject* other = a->getCollisionObject() == probe
                                                 ? b->getCollisionObject()
                                                 : a->getCollisionObject();
            const auto* record = static_cast<const Body*>(other->getUserPointer());
            if (record == nullptr || record->trigger || record->object == owner) return 0;
            if (std::find(found->begin(), found->end(), record->object) == found->end())
                found->push_back(record->object);
            return 0;
        }
    };

    std::vector<SceneObject*> found;
    const Body* record = record_of(body);
    if (record == nullptr || !record->bullet || !record->compound ||
        record->compound->getNumChildShapes() == 0)
        return found;
    btCollisionObject probe;
    probe.setCollisionShape(record->compound.get());
    probe.setWorldTransform(
        btTransform(to_bt(rotation), to_bt(position + rotation * record->offset)));

    btVector3 low, high;
    record->compound->getAabb(probe.getWorldTransform(), low, high);
    const btVector3 margin(clearance, clearance, clearance);
    ProxiesIn near;
    broadphase_->aabbTest(low - margin, high + margin, near);

    SolidsNear result;
    result.probe = &probe;
    result.owner = record->object;
    result.reach = clearance + touch_distance;
    result.found = &found;
    result.m_closestDistanceThreshold = clearance;
    for (btCollisionObject* other : near.objects) {
        if (other == record->bullet.get()) continue;
        dynamics_->contactPairTest(&probe, other, result);
    }
    return found;
}

bool PhysicsWorld::has_body(const SceneObject& object) const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [&object](const auto& b) { return b->in_world && b->object == &object; }) ||
           std::any_of(fresh_colliders_.begin(), fresh_colliders_.end(),
                       [&object](const Collider* c) {
                           return &c->object() == &object && pending_standalone(*c);
                       });
}

void PhysicsWorld::add_step_listener(FixedStepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void PhysicsWorld::remove_step_listener(FixedStepListener& listener) {
    // Only blanked here: the list may be being walked; run_listeners compacts it.
    std::replace(listeners_.begin(), listeners_.end(), &listener,
                 static_cast<FixedStepListener*>(nullptr));
}

void PhysicsWorld::run_listeners() {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i] != nullptr) listeners_[i]->before_fixed_step(fixed_step);
    }
    std::erase(listeners_, nullptr);
}

void PhysicsWorld::settle_fresh() {
    if (fresh_bodies_.empty() && fresh_colliders_.empty()) return;
    settling_ = true;
    // A course's colliders enter Bullet's broadphase together.
    broadphase_->begin_batch();
    for (std::size_t i = 0; i < fresh_colliders_.size(); ++i) {
        Collider& c = *fresh_colliders_[i];
        if (!c.live_ || c.record_ != nullptr) continue;
        RigidBody* owner = owner_for(c);
        if (owner != nullptr && !c.is_trigger) {
            // Made a solid part of its body after it was added: the body gathers it below.
            fresh_bodies_.push_back(owner);
            continue;
        }
        if (owner != nullptr && !rigid_in_world(*owner)) continue;
        make_standalone(c);
    }
    broadphase_->end_batch();
    for (std::size_t i = 0; i < fresh_bodies_.size(); ++i) {
        RigidBody& rb = *fresh_bodies_[i];
        if (rb.record_ == nullptr || !rb.record_->in_world) continue;
        if (std::find(fresh_bodies_.begin(), fresh_bodies_.begin() + i, &rb) !=
            fresh_bodies_.begin() + i) {
            continue;
        }
        remove_rigid_body(rb);
        add_rigid_body(rb);
    }
    settling_ = false;
    fresh_bodies_.clear();
    for (Collider* c : fresh_colliders_) c->fresh_ = false;
    fresh_colliders_.clear();
}

void PhysicsWorld::physics_phase(Scene& scene) {
    const auto started = std::chrono::steady_clock::now();
    run_phase(scene);
    last_phase_ms_ =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

void PhysicsWorld::run_phase(Scene& scene) {
    settle_fresh();
    accumulator_ += scene.time().delta_time();
    if (accumulator_ < fixed_step) return;
    sync_transforms_in();
    int steps = 0;
    while (accumulator_ >= fixed_step && steps < max_steps_per_frame) {
        run_listeners();
        dynamics_->stepSimulation(fixed_step, 0, fixed_step);
        collect_contacts();
        accumulator_ -= fixed_step;
        ++steps;
        ++steps_taken_;
    }
    if (accumulator_ >= fixed_step) accumulator_ = std::fmod(accumulator_, double{fixed_step});
    write_back();
    dispatch_contacts();
}

// ---- each frame

void PhysicsWorld::sync_transforms_in() {
    syncing_.swap(moved_);
    for (TransformWatch* w : syncing_) {
        w->rearm();
        Body& body = *watched_[w->id()];
        const Transform& t = *w->transform();
        if (body.collider != nullptr && t.lossy_scale() != body.scale) {
            rescaled_.push_back(&body);  // remade after the walk, which that would disturb
            continue;
        }
        if (body.rigid == nullptr && body.rides_on == nullptr) {
            move_static_box(body, t);
            continue;
        }
        const btTransform pose = pose_of(t, body.offset);
        if (body.dynamic()) {
            btRigidBody& bullet = *body.rigid_bullet();
            bullet.setWorldTransform(pose);
            bullet.setInterpolationWorldTransform(pose);
            bullet.activate(true);
        } else {
            // A kinematic body's speed comes from this move, so leave its last pose be.
            body.bullet->setWorldTransform(pose);
            if (body.rigid == nullptr) dynamics_->updateSingleAabb(body.bullet.get());
        }
    }
    syncing_.clear();
    for (Body* body : rescaled_) {
        extract(*body);
        make_standalone_shape(*body);
        insert(*body);
    }
    rescaled_.clear();
}

namespace {

// A moved static collider's broadphase box reaches this far beyond it: a car at 5 m/s
// leaves it about every twentieth step. Only bodies that physics moves meet a static collider,
// and those pairs go on to the exact test, so a roomier box finds no other contacts.
constexpr btScalar room = 2.0f;

bool holds(const btVector3& min, const btVector3& max, const btVector3& lo, const btVector3& hi) {
    return min.x() <= lo.x() && min.y() <= lo.y() && min.z() <= lo.z() && hi.x() <= max.x() &&
           hi.y() <= max.y() && hi.z() <= max.z();
}

// What btDbvtBroadphase::setAabb does with a box its moving tree already holds: the proxy is
// only filed with this step's moved ones, so that it is not taken for resting and moved into
// the tree of static ones.
void keep_moving(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) {
    ++broadphase.m_updates_call;
    btDbvtProxy*& from = broadphase.m_stageRoots[proxy.stage];
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        from = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to != nullptr) to->links[0] = &proxy;
    to = &proxy;
    proxy.stage = broadphase.m_stageCurrent;
}

}  // namespace

// As pose_of, from the pose kept at the last sync.
void PhysicsWorld::hand_over_pose(btCollisionObject& object) {
    const Body& body = *static_cast<const Body*>(object.getUserPointer());
    const glm::quat& r = body.pending_rotation;
    object.setWorldTransform(btTransform(to_bt(r), to_bt(body.pending_position + r * body.offset)));
}

// The box Bullet is given holds the collider turned any way within `room` of where it was,
// so while the collider stays that near, a step only tells Bullet that it still moves. Nothing
// reads the pose of a collider without a body unless it is in a pair or a query reaches it,
// so it is handed over then (BatchedBroadphase), or here when the box must be made anew.
void PhysicsWorld::move_static_box(Body& body, const Transform& t) {
    btCollisionObject& bullet = *body.bullet;
    body.pending_position = t.position();
    body.pending_rotation = t.rotation();
    broadphase_->mark_waiting(bullet);
    auto& proxy = *static_cast<btDbvtProxy*>(bullet.getBroadphaseHandle());
    const bool moving = proxy.stage != btDbvtBroadphase::STAGECOUNT;
    if (body.has_room && moving) {
        // Well inside seen from the object's origin: so is the collider's, no need to find it.
        const btVector3 at = to_bt(body.pending_position);
        const btVector3 loose(body.loose_reach, body.loose_reach, body.loose_reach);
        if (holds(body.room_min, body.room_max, at - loose, at + loose)) {
            keep_moving(*broadphase_, proxy);
            return;
        }
        // The collider's origin as hand_over_pose finds it.
        const glm::quat& r = body.pending_rotation;
        const btVector3 origin = to_bt(body.pending_position + r * body.offset);
        const btVector3 reach(body.reach, body.reach, body.reach);
        if (holds(body.room_min, body.room_max, origin - reach, origin + reach)) {
            keep_moving(*broadphase_, proxy);
            return;
        }
    }
    hand_over_pose(bullet);
    broadphase_->unmark_waiting(bullet);
    const btVector3& origin = bullet.getWorldTransform().getOrigin();
    btVector3 lo, hi;
    bullet.getCollisionShape()->getAabb(bullet.getWorldTransform(), lo, hi);
    // The farthest corner from its origin, with Bullet's contact threshold round the box.
    const btVector3 corner(std::max(origin.x() - lo.x(), hi.x() - origin.x()),
                           std::max(origin.y() - lo.y(), hi.y() - origin.y()),
                           std::max(origin.z() - lo.z(), hi.z() - origin.z()));
    body.reach = corner.length() + gContactBreakingThreshold * btSqrt(btScalar(3));
    body.loose_reach = body.reach + to_bt(body.offset).length() + btScalar(0.01);
    const btVector3 around(body.reach + room, body.reach + room, body.reach + room);
    body.room_min = origin - around;
    body.room_max = origin + around;
    body.has_room = true;
    broadphase_->setAabb(&proxy, body.room_min, body.room_max, dispatcher_.get());
}

void PhysicsWorld::write_back() {
    for (Body* body : rigid_in_world_) {
        if (!body->dynamic() || !body->bullet->isActive()) continue;
        const btTransform& pose = body->bullet->getWorldTransform();
        const glm::quat rotation = to_glm(pose.getRotation());
        Transform& t = body->object->transform();
        t.set_rotation(rotation);
        t.set_position(to_glm(pose.getOrigin()) - rotation * body->offset);
        body->watch.forget();  // the body is already there; what rides on it is not
    }
}

void PhysicsWorld::collect_contacts() {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* a = static_cast<const Body*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Body*>(m->getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr || a->object == b->object) continue;
        const bool trigger = a->trigger || b->trigger;
        // As players know it: a trigger hears whatever moves as a body, a solid contact
        // needs a body that physics moves.
        if (trigger ? !(a->moves() || b->moves()) : !(a->dynamic() || b->dynamic())) continue;
        float closest = m->getContactPoint(0).getDistance();
        int nearest = 0;
        for (int p = 1; p < points; ++p) {
            const float d = m->getContactPoint(p).getDistance();
            if (d < closest) closest = d, nearest = p;
        }
        const btManifoldPoint& point = m->getContactPoint(nearest);
        const glm::vec3 where =
            (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f;
        contacts_.observe(a->object, b->object, trigger, closest <= touch_distance, where);
    }
    contacts_.end_step();
}

void PhysicsWorld::dispatch_contacts() {
    contacts_.take_new_pairs(dispatching_);
    for (const ContactTracker::NewPair& pair : dispatching_) {
        if (!pair.a || !pair.b) continue;
        Contact for_a{pair.b, {pair.point.x, pair.point.y, pair.point.z}};
        Contact for_b{pair.a, {pair.point.x, pair.point.y, pair.point.z}};
        scene_->deliver_contact(*pair.a, *pair.b, for_a, for_b, pair.trigger);
    }
    dispatching_.clear();
}

}  // namespace engine
