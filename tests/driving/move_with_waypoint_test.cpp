#include "driving/move_with_waypoint.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include <glm/gtc/quaternion.hpp>

#include "../platform/engine_fixture.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// A car at the origin facing +Z and its route, stepped one frame at a time.
class Waypoints : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    engine::Scene& scene = engine.scene();
    engine::SceneObject& car = scene.create_object("Car");
    MoveWithWaypoint* mover = nullptr;

    // Built as a scene is, so the route is in place when the component is created.
    void drive(std::initializer_list<glm::vec3> route, float speed, float turn, float dist) {
        scene.begin_build();
        mover = &car.add_component<MoveWithWaypoint>();
        mover->moveSpeed = speed;
        mover->rotateSpeed = turn;
        mover->findNextDist = dist;
        for (const glm::vec3& p : route) {
            engine::SceneObject& point = scene.create_object("Waypoint");
            point.transform().set_position(p);
            mover->waypoints.push_back(&point);
        }
        scene.end_build();
    }
    void step(float seconds) { engine.frames(1, seconds); }
};

TEST_F(Waypoints, MovesAlongItsFacingThenTurnsTowardTheWaypoint) {
    drive({{10, 0, 10}}, 4.0f, 0.5f, 1.0f);
    step(0.5f);
    EXPECT_EQ(car.transform().position(), glm::vec3(0, 0, 2));
    // Half a second at 0.5 a second: a quarter of the way round to the waypoint.
    const glm::quat look = glm::quatLookAtLH(glm::normalize(glm::vec3(10, 0, 8)), {0, 1, 0});
    const glm::quat expected = glm::slerp(glm::quat(1, 0, 0, 0), look, 0.25f);
    EXPECT_NEAR(glm::dot(car.transform().rotation(), expected), 1.0f, 1e-5f);
}

TEST_F(Waypoints, ATurnFractionAboveOneFacesTheWaypointAtOnce) {
    drive({{-5, 0, 0}}, 0.0f, 30.0f, 1.0f);
    step(0.1f);
    const glm::vec3 facing = car.transform().forward();
    EXPECT_NEAR(facing.x, -1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}

TEST_F(Waypoints, NoFrameTimeLeavesItWhereItIsAndUnturned) {
    drive({{10, 0, 10}, {0, 0, 20}}, 5.0f, 2.0f, 1.0f);
    step(0.0f);
    EXPECT_EQ(car.transform().position(), glm::vec3(0));
    EXPECT_EQ(car.transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(mover->waypointIndex, 0);
}

TEST_F(Waypoints, ArrivalIsStrictlyCloserThanTheRadius) {
    drive({{0, 0, 3}, {0, 0, 9}}, 1.0f, 0.0f, 1.0f);
    step(1.0f);  // at z = 1: exactly 2 away
    step(1.0f);  // at z = 2: exactly the radius, not yet there
    EXPECT_EQ(mover->waypointIndex, 0);
    step(0.5f);
    EXPECT_EQ(mover->waypointIndex, 1);
    EXPECT_EQ(mover->curWaypoint, mover->waypoints[1]);
}

TEST_F(Waypoints, AfterTheLastWaypointItHeadsForTheFirst) {
    drive({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 0.0f, 0.0f, 10.0f);
    for (int expected : {1, 2, 0, 1}) {
        step(0.1f);
        EXPECT_EQ(mover->waypointIndex, expected);
    }
}

TEST_F(Waypoints, WithOneWaypointEachArrivalRetargetsTheSameOne) {
    // Turning at once, it swings back through the point after each pass.
    drive({{0, 0, 2}}, 4.0f, 100.0f, 0.5f);
    int frames_inside = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec3 before = car.transform().position();
        step(1.0f / 60.0f);
        EXPECT_GT(glm::distance(before, car.transform().position()), 0.06f);
        if (glm::distance(car.transform().position(), glm::vec3(0, 0, 2)) < 0.5f) ++frames_inside;
        ASSERT_EQ(mover->curWaypoint, mover->waypoints[0]);
        ASSERT_EQ(mover->waypointIndex, 0);
    }
    EXPECT_GT(frames_inside, 60);  // it stays on the point, never parks
}

}  // namespace
