/*
 * Runs a whole test engine frame by frame and checks what the physics step does to scene objects:
 * falling and resting, contact and trigger reports, queries, fixed stepping, and bodies entering
 * and leaving the world. Tests build objects through the fixture's helpers, run some frames, then
 * read transforms, the world's counters or the names a listener collected. Frame counts are part
 * of the checks, since a body needs enough of them to fall and settle. Floors one metre thick are
 * centred at -0.5 so that their top is y = 0, which puts a unit cube at rest at 0.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "../engine_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/cone_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::BoxCollider;
using engine::Component;
using engine::Contact;
using engine::GameTime;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::Scene;
using engine::SceneObject;

// Counts what it hears; it is disabled in most tests, since contacts must still reach it.
class Listener : public Component {
public:
    // Names are kept in order of arrival, repeats included, so a report made twice shows up as an
    // extra entry.
    std::vector<std::string> contacts;
    std::vector<std::string> triggers;
    void on_contact(const Contact& c) override { contacts.push_back(c.other->name()); }
    void on_trigger_enter(const Contact& c) override { triggers.push_back(c.other->name()); }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    Scene& scene = engine.scene();
    GameTime& time = engine.time();

    PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }

    // At the default frame length 60 frames make one second, so frames(120) gives a body two
    // seconds to fall and settle.
    void frames(int n, float seconds = 1.0f / 60.0f) { engine.frames(n, seconds); }

    // No RigidBody is added, so the result is a static collider. The size is the full edge length:
    // a floor of height 1 centred at -0.5 has its top at 0.
    SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size,
                     bool trigger = false) {
        SceneObject& o = scene.create_object(name);
        o.transform().set_position(position);
        BoxCollider& c = o.add_component<BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }

    // In fact a unit cube with a dynamic body, so it rests with its centre 0.5 above whatever
    // holds it. Each one is named "ball", so a listener cannot tell two of them apart.
    SceneObject& ball(glm::vec3 position) {
        SceneObject& o = scene.create_object("ball");
        o.transform().set_position(position);
        o.add_component<RigidBody>();
        o.add_component<BoxCollider>().size = glm::vec3(1.0f);
        return o;
    }

    // Add it before the frames whose reports matter, as it records nothing retroactively.
    static Listener& deaf_listener(SceneObject& o) {
        Listener& l = o.add_component<Listener>();
        l.set_enabled(false);
        return l;
    }
};

TEST_F(PhysicsWorldTest, FallingBodyIsWrittenBackAndRestsOnTheFloor) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& b = ball({0, 3, 0});
    // At earth gravity half a second of fall is about 1.2 m, so the body should still be in the
    // air near 1.8, inside the two bounds checked next.
    frames(30);
    const float y = b.transform().position().y;
    EXPECT_LT(y, 3.0f);
    EXPECT_GT(y, 0.5f);
    frames(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ContactReachesDisabledComponentsOncePerNewPair) {
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& b = ball({0, 2, 0});
    Listener& on_ball = deaf_listener(b);
    Listener& on_floor = deaf_listener(floor);

    frames(120);  // falls, lands and rests: one pair
    // Comparing the whole vector catches a missed report and a repeated one alike.
    EXPECT_EQ(on_ball.contacts, std::vector<std::string>{"floor"});
    EXPECT_EQ(on_floor.contacts, std::vector<std::string>{"ball"});

    frames(120);  // resting contact is not told again
    EXPECT_EQ(on_ball.contacts.size(), 1u);

    // The new position has to win over the pose that physics holds for the resting body; if it
    // were overwritten, the pair would never part.
    b.transform().set_position({0, 2, 0});  // parts, then lands again: a new pair
    frames(120);
    EXPECT_EQ(on_ball.contacts.size(), 2u);
    EXPECT_EQ(on_floor.contacts.size(), 2u);
    EXPECT_TRUE(on_ball.triggers.empty());
}

TEST_F(PhysicsWorldTest, TriggerEntryIsToldOnceWhilePassingThrough) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The zone spans y from 3.5 to 4.5 and the ball's lower face starts at 6.5, so it begins
    // outside and has to cross the whole zone.
    SceneObject& zone = box("zone", {0, 4, 0}, {4, 1, 4}, true);
    SceneObject& b = ball({0, 7, 0});
    Listener& on_ball = deaf_listener(b);
    Listener& on_zone = deaf_listener(zone);

    frames(180);  // falls through the zone (it pushes nothing back) onto the floor
    EXPECT_EQ(on_ball.triggers, std::vector<std::string>{"zone"});
    EXPECT_EQ(on_zone.triggers, std::vector<std::string>{"ball"});
    // The zone must be missing here: a trigger is reported through on_trigger_enter alone.
    EXPECT_EQ(on_ball.contacts, std::vector<std::string>{"floor"});
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);

    // The jump from 0.5 to 7 passes over the zone without a stop inside, so the second entry comes
    // from the second fall.
    b.transform().set_position({0, 7, 0});
    frames(180);
    EXPECT_EQ(on_ball.triggers.size(), 2u);
}

TEST_F(PhysicsWorldTest, ObjectWithTwoCollidersTouchedAtOnceIsToldOnce) {
    // The first box spans x from -1 to 1 and the second, offset by 2, from 1 to 3. The plank, 3 m
    // long and centred at x = 1, spans -0.5 to 2.5 and so lands across the seam on both.
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {2, 1, 4});
    BoxCollider& second = floor.add_component<BoxCollider>();
    second.size = glm::vec3(2, 1, 4);
    second.center = glm::vec3(2, 0, 0);
    SceneObject& b = scene.create_object("plank");
    b.transform().set_position({1, 1, 0});
    b.add_component<RigidBody>();
    b.add_component<BoxCollider>().size = glm::vec3(3, 0.5f, 1);
    Listener& on_plank = deaf_listener(b);
    frames(120);
    // Pairs are counted by object and not by collider; counting colliders would give 2.
    EXPECT_EQ(on_plank.contacts.size(), 1u);
}

TEST_F(PhysicsWorldTest, StaticAgainstStaticAndKinematicAgainstStaticAreNotContacts) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The wall stands exactly on the floor, so these two static objects touch from the start.
    Listener& on_wall = deaf_listener(box("wall", {0, 0.5f, 0}, {1, 1, 1}));
    SceneObject& b = ball({3, 0.5f, 0});
    b.get_component<RigidBody>()->set_kinematic(true);
    Listener& on_ball = deaf_listener(b);
    frames(30);
    // The ball now spans x from 0 to 1 and the wall -0.5 to 0.5, a real overlap of half a metre
    // that must still go unreported.
    b.transform().set_position({0.5f, 0.5f, 0});  // pushed into the wall by its transform
    frames(30);
    EXPECT_TRUE(on_wall.contacts.empty());
    EXPECT_TRUE(on_ball.contacts.empty());
}

TEST_F(PhysicsWorldTest, KinematicBodyStandsStillAndFollowsItsTransform) {
    SceneObject& zone = box("zone", {5, 2, 0}, {1, 1, 1}, true);
    Listener& on_zone = deaf_listener(zone);
    SceneObject& b = ball({0, 2, 0});
    RigidBody& rb = *b.get_component<RigidBody>();
    rb.set_kinematic(true);
    frames(60);
    EXPECT_FLOAT_EQ(b.transform().position().y, 2.0f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));

    // A kinematic body makes no contact with a static solid, but it does enter a trigger.
    b.transform().set_position({5, 2, 0});  // moved by its transform into the zone
    frames(5);
    EXPECT_EQ(on_zone.triggers, std::vector<std::string>{"ball"});
    EXPECT_FLOAT_EQ(b.transform().position().x, 5.0f);

    // No floor lies below, and half a second of fall takes the body well under the 1.5 checked
    // next.
    rb.set_kinematic(false);  // dynamic again: falls from rest
    frames(30);
    EXPECT_LT(b.transform().position().y, 1.5f);
}

TEST_F(PhysicsWorldTest, MovingAStaticColliderMovesItsBody) {
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& b = ball({0, 1, 0});
    frames(60);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    // The floor has no RigidBody, so its transform is the only sign that it moved. Were its body
    // left behind, the ball would stay at 0.5.
    floor.transform().set_position({0, -20, 0});
    frames(60);
    EXPECT_LT(b.transform().position().y, -2.0f);
}

// A traffic car: a collider with no body, driven a little each frame. Bullet holds a roomier
// box for it, so it must still meet what it drives into, turned or not, after many steps.
TEST_F(PhysicsWorldTest, AStaticColliderDrivenStepByStepMeetsWhatItReaches) {
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& b = ball({0, 0.5f, 0});
    Listener& on_ball = deaf_listener(b);
    // With its centre at 0.75 and a height of 1.2 the car spans y from 0.15 to 1.35. It clears the
    // floor but not the ball, which spans 0 to 1.
    SceneObject& car = box("car", {-12, 0.75f, 0}, {4.3f, 1.2f, 1.8f});
    frames(30);
    on_ball.contacts.clear();  // the floor's
    // The loop stops at the first contact. Its 300 steps of 0.05 m would carry the car's centre to
    // 2.95, past the ball, so a miss ends the loop with an empty list.
    for (int i = 0; i < 300 && on_ball.contacts.empty(); ++i) {
        car.transform().set_position({-12.0f + 0.05f * static_cast<float>(i), 0.75f, 0});
        // At i = 185 the centre is at -2.75 and the turn is 37 degrees. The leading corner then
        // reaches 2.15 * cos 37 + 0.9 * sin 37, about 2.26 m ahead, to the ball's near face at
        // -0.5.
        car.transform().set_euler_angles({0, static_cast<float>(i) * 0.2f, 0});
        b.get_component<RigidBody>()->set_velocity(glm::vec3(0.0f));  // awake, as a player's car
        frames(1);
    }
    EXPECT_EQ(on_ball.contacts, std::vector<std::string>{"car"});
    // Turned about 38 degrees by then, it reaches 2.25 m ahead of its centre.
    EXPECT_NEAR(car.transform().position().x, -2.75f, 0.3f) << "met as it reached the ball";
}

// A collider without a body hands Bullet its pose only when something may read it: a ray or
// a box query made after it moved within its roomy box finds it where it is now.
TEST_F(PhysicsWorldTest, QueriesFindAMovedStaticColliderWhereItIsNow) {
    SceneObject& car = box("car", {0, 2, 0}, {1, 1, 1});
    SceneObject& probe = ball({-5, 2, 5});
    // Kinematic, so that the probe neither falls nor drifts while the car is moved.
    probe.get_component<RigidBody>()->set_kinematic(true);
    frames(2);
    // Ten small moves shift the box from x -0.5..0.5 to 0.5..1.5. A query at 1.3 can only hit the
    // new place and one at -0.3 only the old.
    for (int i = 1; i <= 10; ++i) {
        car.transform().set_position({0.1f * static_cast<float>(i), 2, 0});
        frames(1);
    }
    frames(3);
    const auto ray_hits = [&](float x) {
        const btVector3 from(x, 2, -5), to(x, 2, 5);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        // The ray goes straight to Bullet's own world, so the car's present pose must have been
        // handed over before this call.
        world().bullet_world().rayTest(from, to, ray);
        return ray.hasHit();
    };
    EXPECT_TRUE(ray_hits(1.3f));
    EXPECT_FALSE(ray_hits(-0.3f));
    const auto near = [&](glm::vec3 at) {
        // glm takes w first, so this quaternion means no turn.
        return world().solids_near(*probe.get_component<RigidBody>(), at, glm::quat(1, 0, 0, 0),
                                   0.0f);
    };
    // At z = 0.9 the probe's cube reaches back to 0.4 and overlaps the car by 0.1 m. At x = 1.2
    // that is the car's new place; at -0.4 it would be only the old one.
    EXPECT_EQ(near({1.2f, 2, 0.9f}).size(), 1u);
    EXPECT_TRUE(near({-0.4f, 2, 0.9f}).empty());
}

// A course's colliders enter Bullet together; each of them is solid at once, also one made
// under a body already resting there.
TEST_F(PhysicsWorldTest, CollidersMadeInOneFrameAreAllSolid) {
    box("floor", {0, -0.5f, 0}, {400, 1, 400});
    SceneObject& resting = ball({30, 0.5f, 0});
    Listener& on_resting = deaf_listener(resting);
    frames(60);
    // The grid has 30 columns and 10 rows, 2 m apart: i = 15 falls at x = 30, z = 0, and i = 299
    // at x = 58, z = 18, just below the last ball.
    for (int i = 0; i < 300; ++i) {
        box("cone" + std::to_string(i),
            {static_cast<float>(i % 30) * 2.0f, 0.5f, static_cast<float>(i / 30) * 2.0f},
            {1, 1, 1});
    }
    SceneObject& first = ball({0, 3, 0});
    SceneObject& last = ball({58, 3, 18});
    frames(90);
    // The cubes' tops are at 1.0, so a ball held by one has its centre at 1.5; one that fell
    // through would stop at 0.5.
    EXPECT_NEAR(first.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(last.transform().position().y, 1.5f, 0.05f);
    EXPECT_FALSE(on_resting.contacts.empty()) << "cone15 was made inside it";
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesTheWorld) {
    SceneObject& b = ball({0, 10, 0});
    frames(10);
    const glm::vec3 before = b.transform().position();
    const auto steps = world().steps_taken();
    // Frames still run at scale zero, but no game time passes, so neither the pose nor the step
    // count may change.
    time.set_time_scale(0.0f);
    frames(120);
    EXPECT_EQ(b.transform().position(), before);
    EXPECT_EQ(world().steps_taken(), steps);
    time.set_time_scale(1.0f);
    frames(10);
    EXPECT_LT(b.transform().position().y, before.y);
}

TEST_F(PhysicsWorldTest, StepsAreFixedAndCatchUpWithTheGameClock) {
    ball({0, 10, 0});
    world();
    // A frame of 0.1 s gives 5 steps, so one step is 0.02 s of game time. The next frame, 0.2 s at
    // half scale, is again 0.1 s and adds 5.
    frames(1, 0.1f);
    EXPECT_EQ(world().steps_taken(), 5u);
    time.set_time_scale(0.5f);
    frames(1, 0.2f);
    EXPECT_EQ(world().steps_taken(), 10u);
    time.set_time_scale(1.0f);
    frames(1, 2.0f);  // a stall: catch up only so far, drop the rest
    EXPECT_EQ(world().steps_taken(), 10u + PhysicsWorld::max_steps_per_frame);
    // One step's worth of time must give one step. If the time dropped in the stall were still
    // owed, this frame would run more.
    frames(1, 0.02f);
    EXPECT_EQ(world().steps_taken(), 11u + PhysicsWorld::max_steps_per_frame);
}

TEST_F(PhysicsWorldTest, DeactivationRemovesBodiesAndReactivationPutsThemBack) {
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& b = ball({0, 0.5f, 0});
    Listener& on_ball = deaf_listener(b);
    frames(30);
    EXPECT_EQ(world().body_count(), 2u);
    EXPECT_EQ(on_ball.contacts.size(), 1u);

    b.set_active(false);
    // No frame runs between the call and the count, so the body has to leave the world at once.
    EXPECT_EQ(world().body_count(), 1u);
    EXPECT_FALSE(world().has_body(b));
    EXPECT_FALSE(b.get_component<RigidBody>()->in_world());
    floor.set_active(false);
    EXPECT_EQ(world().body_count(), 0u);
    frames(30);

    floor.set_active(true);
    b.set_active(true);
    EXPECT_EQ(world().body_count(), 2u);
    EXPECT_TRUE(world().has_body(b));
    frames(30);
    EXPECT_EQ(on_ball.contacts.size(), 2u);  // ended with the removal, so a new pair
}

TEST_F(PhysicsWorldTest, CollidersBelowARigidBodyShapeItAndItHearsTheirContacts) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& body = scene.create_object("body");
    body.transform().set_position({0, 3, 0});
    body.add_component<RigidBody>();
    // The part has a collider but no RigidBody, so its shape joins the body of the parent above
    // it.
    SceneObject& part = scene.create_object("part", &body);
    part.transform().set_local_position({0, -1, 0});
    part.add_component<BoxCollider>().size = glm::vec3(1.0f);
    Listener& on_body = deaf_listener(body);
    EXPECT_EQ(world().body_count(), 2u);  // the part is in the body, not a body of its own
    frames(180);
    // The part keeps its offset of -1 from the body, so it is the part and not the body's origin
    // that ends at 0.5.
    EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(on_body.contacts, std::vector<std::string>{"floor"});
}

TEST_F(PhysicsWorldTest, ConeStandsOnItsBaseAtItsCentre) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& cone = scene.create_object("cone");
    cone.transform().set_position({0, 2, 0});
    cone.add_component<RigidBody>();
    engine::ConeCollider& shape = cone.add_component<engine::ConeCollider>();
    // Raising the shape by half its height puts its base at the object's origin, so a standing
    // cone has its origin at the floor's top, y = 0.
    shape.center = glm::vec3(0, shape.height * 0.5f, 0);
    frames(240);
    EXPECT_NEAR(cone.transform().position().y, 0.0f, 0.03f);
    // An up vector with y above 0.99 allows a lean of about 8 degrees at most.
    EXPECT_GT(cone.transform().up().y, 0.99f);
}

TEST_F(PhysicsWorldTest, ComponentsOfObjectsBuiltInactiveEnterWhenActivated) {
    scene.begin_build();
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // Deactivated before the build ends, so its collider must not have put a body in the world by
    // then.
    floor.set_active(false);
    scene.end_build();
    EXPECT_EQ(world().body_count(), 0u);
    floor.set_active(true);
    EXPECT_EQ(world().body_count(), 1u);
}

TEST_F(PhysicsWorldTest, DestroyingObjectsMidContactIsSafe) {
    SceneObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& b = ball({0, 0.5f, 0});
    frames(30);
    scene.destroy(b);
    scene.destroy(floor);
    // The pair was touching when both objects went. These frames make the world step on
    // afterwards, when it must no longer refer to either of them.
    frames(30);
    EXPECT_EQ(world().body_count(), 0u);
}

}  // namespace

// A revive asks where a body would touch something before it puts it there.
TEST_F(PhysicsWorldTest, SolidsNearAPoseAreFoundWithoutMovingTheBody) {
    box("wall", {3, 2, 0}, {1, 1, 1});
    box("zone", {0, 2, 3}, {1, 1, 1}, true);
    SceneObject& b = ball({-5, 2, 0});
    b.get_component<RigidBody>()->set_kinematic(true);
    frames(2);
    const auto names = [&](glm::vec3 at, float clearance, glm::quat turn = glm::quat(1, 0, 0, 0)) {
        std::vector<std::string> out;
        for (SceneObject* o :
             world().solids_near(*b.get_component<RigidBody>(), at, turn, clearance))
            out.push_back(o->name());
        return out;
    };
    // The wall's near face is at x = 2.5 and the body reaches 0.5 from its centre: at 2.2 it
    // overlaps by 0.2, at 1.5 it is 0.5 short, which a clearance of 0.6 bridges and 0.4 does not.
    // At 1.9 it is 0.1 short unturned, but its corner at 45 degrees reaches 2.61.
    EXPECT_EQ(names({2.2f, 2, 0}, 0.0f), std::vector<std::string>{"wall"});  // overlapping
    EXPECT_TRUE(names({1.5f, 2, 0}, 0.0f).empty());                          // 0.5 m short
    EXPECT_EQ(names({1.5f, 2, 0}, 0.6f), std::vector<std::string>{"wall"});
    EXPECT_TRUE(names({1.5f, 2, 0}, 0.4f).empty());
    // Turned 45 degrees, its corner reaches 0.71 m out.
    EXPECT_EQ(names({1.9f, 2, 0}, 0.0f, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))),
              std::vector<std::string>{"wall"});
    EXPECT_TRUE(names({0, 2, 3}, 0.0f).empty());  // a trigger is no solid
    // The body still stands where it was made: the poses asked about were never applied to it.
    EXPECT_EQ(b.transform().position(), glm::vec3(-5, 2, 0));
}
