/*
 * Sets the cost of a physics step in the engine beside that of a bare Bullet world holding the
 * same course. Both sides place their obstacles from course(), but shapes, sizes and driving
 * limits are written out once for each and must be changed together. Each side drives 150 untimed
 * steps to get the car going and then times one step an iteration. The bodies and km_h counters
 * show whether the two are still doing like work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/app/application.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/cone_collider.hpp"
#include "platform/physics/cylinder_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/vehicle_raycaster.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

// One course: a floor, `count` obstacles (cones, barrels, blocks) in a ring of rows around a
// clear middle where the car drives in circles, and a finish zone the car stays inside, so
// a trigger pair is live on every step.
enum class Kind { box, cylinder, cone };
// The position is the point on the floor, at height 0; whoever builds the shape lifts it by half
// its height.
struct Obstacle {
    Kind kind;
    glm::vec3 position;
};

std::vector<Obstacle> course(std::size_t count) {
    std::vector<Obstacle> out;
    for (int i = 0; out.size() < count; ++i) {
        const int row = i / 100;
        const float angle = static_cast<float>(i % 100) * 0.0628f + 0.03f * static_cast<float>(row);
        const float radius = 22.0f + 3.0f * static_cast<float>(row);
        out.push_back(
            {static_cast<Kind>(i % 3), {radius * std::cos(angle), 0.0f, radius * std::sin(angle)}});
    }
    return out;
}

constexpr float step = engine::PhysicsWorld::fixed_step;
constexpr float engine_force = 1500.0f;  // a steady circle in both worlds
constexpr float steer_radians = 0.35f;

void build_course(engine::Scene& scene, std::size_t count) {
    engine::SceneObject& floor = scene.create_object("floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<engine::BoxCollider>().size = glm::vec3(200, 1, 200);
    engine::SceneObject& zone = scene.create_object("finish");
    zone.set_tag("Respawn");
    zone.transform().set_position({0, 1, 0});
    auto& zone_shape = zone.add_component<engine::BoxCollider>();
    // Reaches 15 m each way, so its corners lie 21.2 m out, just short of the first ring.
    zone_shape.size = glm::vec3(30, 2, 30);
    zone_shape.is_trigger = true;
    engine::SceneObject& level = scene.create_object("level");
    for (const Obstacle& o : course(count)) {
        engine::SceneObject& obstacle = scene.create_object("obstacle", &level);
        obstacle.set_tag("Finish");
        obstacle.transform().set_position(o.position);
        if (o.kind == Kind::box) {
            auto& c = obstacle.add_component<engine::BoxCollider>();
            c.size = glm::vec3(1.0f);
            c.center = glm::vec3(0, 0.5f, 0);
        } else if (o.kind == Kind::cylinder) {
            auto& c = obstacle.add_component<engine::CylinderCollider>();
            c.radius = 0.3f;
            c.height = 0.9f;
            c.center = glm::vec3(0, 0.45f, 0);
        } else {
            auto& c = obstacle.add_component<engine::ConeCollider>();
            // Uses the collider's own height, whereas BareWorld writes out a cone of 0.7 m.
            c.center = glm::vec3(0, c.height * 0.5f, 0);
        }
    }
    engine::SceneObject& car = scene.create_object("car");
    car.set_tag("Player");
    engine::VehicleController::equip(car);
}

// Whole frames of the game, one fixed step each: the car is driven through the keys.
void BM_PhysicsStep_OurWorld(benchmark::State& state) {
    engine::Application app(1, true);
    const auto count = static_cast<std::size_t>(state.range(0));
    app.register_scene(0, [count](engine::Scene& scene) { build_course(scene, count); });
    app.load_scene(0);
    // A frame of no time brings the loaded scene up, so the controller can be found before any
    // driving starts.
    app.frame(0.0f);
    engine::VehicleController& controller =
        *app.scene()->find_component<engine::VehicleController>();
    controller.start_engine();
    // This limit and the gas level below have their counterparts in BareWorld::drive, which pulls
    // with 0.4 of engine_force while under 20 km/h.
    controller.max_speed = 20.0f;
    app.driving_keys().gas_level = 0.4f;
    app.driving_keys().steer_level = 0.6f;
    for (int i = 0; i < 150; ++i) app.frame(step);  // settle and get going
    for (auto _ : state) app.frame(step);
    auto& world = app.scene()->system<engine::PhysicsWorld>();
    state.counters["bodies"] = static_cast<double>(world.body_count());
    state.counters["km_h"] = controller.speed;
}
BENCHMARK(BM_PhysicsStep_OurWorld)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same bodies in a Bullet world set up by hand the way ours sets it up, stepped the
// same way, with no scene, transform sync or contact tracking.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to the four parts above, so they must be declared before it
    // and outlive it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCompoundShape chassis_shape;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<engine::VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> car;

    BareWorld(bool bullet_defaults, std::size_t count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // When false, Bullet refreshes the bounds of active objects only. This saves work only
        // together with the sleeping state set in add_static, because a new collision object
        // starts out active.
        world.setForceUpdateAllAabbs(bullet_defaults);
        // Bullet boxes take half extents: this is the floor of 200 x 1 x 200 m, its top at height
        // 0.
        add_static(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), {0, -0.5f, 0}, false,
                   bullet_defaults);
        add_static(std::make_unique<btBoxShape>(btVector3(15, 1, 15)), {0, 1, 0}, true,
                   bullet_defaults);
        for (const Obstacle& o : course(count)) {
            if (o.kind == Kind::box) {
                add_static(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                           o.position + glm::vec3(0, 0.5f, 0), false, bullet_defaults);
            } else if (o.kind == Kind::cylinder) {
                add_static(std::make_unique<btCylinderShape>(btVector3(0.3f, 0.45f, 0.3f)),
                           o.position + glm::vec3(0, 0.45f, 0), false, bullet_defaults);
            } else {
                auto cone = std::make_unique<btConeShape>(0.25f, 0.7f);
                cone->setMargin(0.01f);
                add_static(std::move(cone), o.position + glm::vec3(0, 0.35f, 0), false,
                           bullet_defaults);
            }
        }
        // The car as VehicleController::equip builds it: centre of mass 0.25 m up.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.8f, 0.35f, 1.8f)));
        // The body's origin is its centre of mass, so the box is hung 0.5 m above it. With the
        // body starting at 0.25 m, the box spans 0.4 to 1.1 m above the floor.
        chassis_shape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)),
                                    shapes.back().get());
        btVector3 inertia;
        chassis_shape.calculateLocalInertia(1000.0f, inertia);
        chassis = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1000.0f, nullptr, &chassis_shape, inertia));
        chassis->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)));
        chassis->setDamping(0.02f, 0.4f);
        world.addRigidBody(chassis.get());
        // Keeps Bullet from putting the chassis to sleep when it is slow, which would take it out
        // of the step being measured.
        chassis->forceActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<engine::VehicleRaycaster>(world, *chassis);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 32.0f;
        tuning.m_suspensionDamping = 3.2f;
        tuning.m_suspensionCompression = 4.6f;
        tuning.m_frictionSlip = 2.2f;
        tuning.m_maxSuspensionTravelCm = 25.0f;
        tuning.m_maxSuspensionForce = 60000.0f;
        car = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        car->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            // Wheels 0 and 1 are the front pair, at z = 1.25, and even numbers sit at negative x;
            // drive() steers by these indices. A mount starts 0.62 m above the floor, and the 0.3
            // m suspension plus the 0.33 m radius reach 0.63 m, so the wheels touch from the
            // start.
            const btVector3 at(i % 2 == 0 ? -0.75f : 0.75f, 0.37f, i < 2 ? 1.25f : -1.25f);
            car->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.33f, tuning, i < 2)
                .m_rollInfluence = 0.05f;
        }
        world.addAction(car.get());
    }
    // Members declared after world are destroyed before it, and Bullet does not own what was
    // added. Everything has to be taken out here, while both sides still exist, or the world's own
    // destructor would walk pointers to freed objects.
    ~BareWorld() {
        world.removeAction(car.get());
        world.removeRigidBody(chassis.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    void add_static(std::unique_ptr<btCollisionShape> shape, glm::vec3 at, bool trigger,
                    bool bullet_defaults) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // The pair with the car is still detected, but the solver does not push the two apart.
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // The mask leaves out the static group, so floor, zone and obstacles form no pairs with
        // one another, while the chassis still pairs with each of them.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        if (!bullet_defaults) object->forceActivationState(ISLAND_SLEEPING);
        // Moving the pointer does not move the shape, so the address held by the object stays
        // good. Shapes are declared before objects and so outlive them.
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    void drive() {
        // From m/s to km/h: at 5 m/s the car does 18 km/h and each wheel gets 600 N; at 6 m/s it
        // does 21.6, so the pull drops to 0 and the brake comes on.
        const float speed = chassis->getLinearVelocity().length() * 3.6f;
        const float pull = speed < 20.0f ? 0.4f * engine_force : 0.0f;
        for (int i = 0; i < 4; ++i) {
            car->applyEngineForce(pull, i);
            car->setBrake(pull == 0.0f ? 6.0f : 0.0f, i);
        }
        car->setSteeringValue(steer_radians, 0);
        car->setSteeringValue(steer_radians, 1);
        // With no substeps allowed, Bullet advances by exactly the time given, in one step,
        // without saving up or interpolating a remainder.
        world.stepSimulation(step, 0, step);
    }
};

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    BareWorld bare(state.range(0) != 0, static_cast<std::size_t>(state.range(1)));
    for (int i = 0; i < 150; ++i) bare.drive();
    for (auto _ : state) bare.drive();
    // Floor, zone and chassis are counted too, so 500 obstacles give 503.
    state.counters["bodies"] = bare.world.getNumCollisionObjects();
    state.counters["km_h"] = bare.chassis->getLinearVelocity().length() * 3.6f;
}
// Second argument: obstacles. First: 0, set up like ours (static colliders asleep, boxes refreshed
// only when moved); 1: Bullet's defaults (every box refreshed every step).
BENCHMARK(BM_PhysicsStep_BareBullet)
    ->Args({0, 500})
    ->Args({1, 500})
    ->Args({0, 2000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
