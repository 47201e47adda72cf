#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/contact_tracker.hpp"
#include "platform/scene/scene_system.hpp"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;
class btCollisionObject;

namespace engine {

class BatchedBroadphase;
class Scene;
class SceneObject;
class Transform;
class Collider;
class RigidBody;
class FixedStepListener;
class TransformWatch;

// The scene's Bullet world (`scene.system<PhysicsWorld>()`). Each frame it first moves the
// bodies of objects whose transforms were moved, then takes as many fixed steps of 1/50 s
// as the game clock has advanced (the time scale applies; at 0 nothing moves), then writes
// the moved dynamic bodies back to their objects, and then tells the objects involved of
// each new contact and trigger entry, once per pair (Scene::deliver_contact).
//
// Colliders and rigid bodies put themselves in when they are enabled on an active object
// and take themselves out when that stops, so deactivating an object removes its bodies.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float fixed_step = 1.0f / 50.0f;
    // A long frame catches up at most this many steps; the rest of the time is dropped.
    static constexpr int max_steps_per_frame = 8;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void physics_phase(Scene& scene) override;

    glm::vec3 gravity() const;
    void set_gravity(const glm::vec3& g);

    // Bullet collision objects now in the world, and whether one of them is `object`'s.
    std::size_t body_count() const;
    bool has_body(const SceneObject& object) const;
    // Fixed steps taken since the world was made.
    std::uint64_t steps_taken() const { return steps_taken_; }
    // Wall-clock milliseconds the last physics phase took, for the frame-time readout.
    float last_phase_ms() const { return last_phase_ms_; }

    // The objects whose solid colliders `body`'s shape would touch, or come within
    // `clearance` metres of, were its object placed at `position` turned by `rotation`.
    // Triggers and the body's own object are left out; the body itself is not moved and
    // need not be in the world. Empty while the body has no shape.
    std::vector<SceneObject*> solids_near(const RigidBody& body, const glm::vec3& position,
                                          const glm::quat& rotation, float clearance) const;

    // Called before every fixed step until removed.
    void add_step_listener(FixedStepListener& listener);
    void remove_step_listener(FixedStepListener& listener);

    // Gives `chassis` a Bullet raycast car (X right, Y up, Z forward) that is in the world
    // while the body is in it and dynamic. It lives as long as the RigidBody component;
    // reach it again through RigidBody::vehicle(). Calling again returns the same one.
    btRaycastVehicle& attach_vehicle(RigidBody& chassis);

    // The Bullet world itself, for engine code and benchmarks.
    btDiscreteDynamicsWorld& bullet_world() { return *dynamics_; }

private:
    void run_phase(Scene& scene);
    friend class RigidBody;
    friend class Collider;
    struct Body;

    // RigidBody: a record from creation to destruction, in the world while enabled.
    void create_rigid_body(RigidBody& rb);
    void add_rigid_body(RigidBody& rb);
    void remove_rigid_body(RigidBody& rb);
    void forget_rigid_body(RigidBody& rb);
    void set_kinematic(RigidBody& rb);
    btRigidBody* bullet_of(const RigidBody& rb) const;
    btRaycastVehicle* vehicle_of(const RigidBody& rb) const;
    bool rigid_in_world(const RigidBody& rb) const;
    // Collider: a record of its own, or a part of its RigidBody's shape, while enabled.
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void make_standalone(Collider& c);
    static bool pending_standalone(const Collider& c);

    Body* record_of(const RigidBody& rb) const;
    static RigidBody* owner_for(const Collider& c);
    void rebuild_shape(Body& body);
    void make_standalone_shape(Body& body);
    void insert(Body& body);
    void extract(Body& body);
    void apply_motion_type(Body& body);
    void place(Body& body);
    void free_record(Body& body);
    void keep_record(std::unique_ptr<Body> body);
    void settle_fresh();
    void sync_transforms_in();
    void move_static_box(Body& body, const Transform& t);
    static void hand_over_pose(btCollisionObject& object);
    void run_listeners();
    void write_back();
    void collect_contacts();
    void dispatch_contacts();

    Scene* scene_;
    double accumulator_ = 0.0;
    std::uint64_t steps_taken_ = 0;
    float last_phase_ms_ = 0.0f;

    // Teardown order: the bodies (taken out of the world first) go before the world, and
    // the world before the solver, broadphase, dispatcher and configuration it uses.
    // Members are destroyed in reverse order of declaration, so keep them in this order.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<BatchedBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<std::unique_ptr<Body>> bodies_;

    // The bodies in the world, by the id of their transform watch; and the watches whose
    // transforms changed since the last sync, so that a frame visits only those.
    std::vector<Body*> watched_;
    std::vector<TransformWatch*> moved_;
    std::vector<TransformWatch*> syncing_;
    std::vector<Body*> rigid_in_world_;
    std::vector<Body*> rescaled_;

    // Added since the last frame: colliders of their own are made, and rigid bodies remade,
    // once before stepping, so that fields set right after add_component (size, centre,
    // trigger flag, mass) count.
    std::vector<Collider*> fresh_colliders_;
    std::vector<RigidBody*> fresh_bodies_;
    bool settling_ = false;
    std::vector<FixedStepListener*> listeners_;
    ContactTracker contacts_;
    std::vector<ContactTracker::NewPair> dispatching_;
};

}  // namespace engine
