/*
 * Checks where a follow camera places itself and where it looks, by moving a car or its gear and
 * reading the camera's transform. The fixture gives the camera an explicit target, so the plain
 * view tests need no vehicle; the tests about driving and gears clear that target and equip the
 * car with a controller, which the camera then picks up. Motion that eases needs engine time to
 * pass, while snap() and reset() are read with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using engine::FollowCamera;
using engine::GameTime;
using engine::Scene;
using engine::SceneObject;

class FollowCameraTest : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    // Bound from engine, so engine has to stay declared above these references: members are
    // initialised in declaration order.
    Scene& scene = engine.scene();
    GameTime& time = engine.time();
    SceneObject* car = nullptr;
    FollowCamera* follow = nullptr;

    void SetUp() override {
        car = &scene.create_object("car");
        SceneObject& eye = scene.create_object("camera");
        eye.add_component<engine::Camera>();
        follow = &eye.add_component<FollowCamera>();
        follow->target = car;
    }

    void seconds(float s) { engine.seconds(s); }

    glm::vec3 eye() const { return follow->object().transform().position(); }
};

TEST_F(FollowCameraTest, SitsBehindAndAboveLookingAtTheCar) {
    EXPECT_EQ(FollowCamera::current, follow);
    seconds(0.1f);
    EXPECT_NEAR(eye().x, 0.0f, 1e-3f);
    EXPECT_LT(eye().z, -5.0f);
    EXPECT_GT(eye().y, 1.5f);
    // Aimed past the car at the road ahead, which shows over its roof.
    const glm::vec3 forward = follow->object().transform().forward();
    const glm::vec3 aim = glm::vec3(0, follow->height, follow->look_ahead);
    EXPECT_GT(glm::dot(forward, glm::normalize(aim - eye())), 0.999f);
    // The direction to a point 1.4 above the car's origin must be at least about 8 degrees off the
    // view (cos 8.1 = 0.99), while the aim point is matched to within about 2.6 degrees.
    EXPECT_LT(glm::dot(forward, glm::normalize(glm::vec3(0, 1.4f, 0) - eye())), 0.99f);
}

TEST_F(FollowCameraTest, OrbitAnglesTurnTheCameraAroundTheCar) {
    follow->orbit_x = 90.0f;
    seconds(0.1f);
    EXPECT_LT(eye().x, -5.0f);
    EXPECT_NEAR(eye().z, 0.0f, 0.5f);

    follow->orbit_x = -55.0f;  // low and to the side
    follow->orbit_y = -75.0f;
    // Moves the camera to the new angles without a frame. At -75 the orbit would dip low, so
    // min_height takes over as the floor; the 1e-4 allows for rounding.
    follow->snap();
    EXPECT_GT(eye().x, 3.0f);
    EXPECT_GE(eye().y, follow->min_height - 1e-4f);
    EXPECT_LT(eye().y, follow->height);  // a low view, looking up at the car
}

TEST_F(FollowCameraTest, EasesAfterTheCarAndHoldsWhileTheClockStands) {
    seconds(0.1f);
    car->transform().set_position({0, 0, 20});
    seconds(1.0f / 60.0f);
    const float after_one = eye().z;
    // One frame after the car jumps to z = 20 the camera must neither fall back nor already sit 6
    // behind it, at z = 14.
    EXPECT_GT(after_one, -6.5f);
    EXPECT_LT(after_one, 20.0f - 6.0f);
    time.set_time_scale(0.0f);
    seconds(0.5f);
    // Exact equality holds because a time scale of zero leaves no scaled time to ease over.
    EXPECT_EQ(eye().z, after_one);
    time.set_time_scale(1.0f);
    seconds(3.0f);
    EXPECT_NEAR(eye().z, follow->desired_position().z, 0.05f);
}

TEST_F(FollowCameraTest, FollowsTheCurrentCarAndItsOrbitReturnsOnceItDrives) {
    // With no target set, the camera follows the current vehicle, here the one equipped below.
    follow->target = nullptr;
    SceneObject& floor = scene.create_object("floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<engine::BoxCollider>().size = glm::vec3(400, 1, 400);
    engine::VehicleController& driven = engine::VehicleController::equip(*car);
    follow->orbit_x = -55.0f;
    seconds(1.0f);
    EXPECT_EQ(follow->orbit_x, -55.0f);  // standing: the preset holds
    driven.start_engine();
    engine.app.driving_keys() = {};
    engine.app.driving_keys().gas = true;
    seconds(5.0f);
    engine.app.driving_keys() = {};
    // The preset of -55 has to fade while driving; five seconds of gas must bring it to within 10
    // degrees of straight behind.
    EXPECT_GT(follow->orbit_x, -10.0f);
    EXPECT_LT(eye().z, car->transform().position().z);
}

TEST_F(FollowCameraTest, ResetPutsItStraightBehindAtOnce) {
    seconds(0.1f);
    follow->orbit_x = -55.0f;
    follow->orbit_y = -75.0f;
    car->transform().set_position({10, 0, 30});
    follow->reset();
    EXPECT_EQ(follow->orbit_x, 0.0f);
    EXPECT_EQ(follow->orbit_y, 0.0f);
    EXPECT_NEAR(eye().x, 10.0f, 1e-3f);
    EXPECT_LT(eye().z, 30.0f - 5.0f);
}

TEST_F(FollowCameraTest, SwingsRoundToShowWhatIsBehindInReverse) {
    follow->target = nullptr;
    engine::VehicleController& driven = engine::VehicleController::equip(*car);
    seconds(0.1f);
    // The engine is not started, so the gear alone swings the camera, not any driving speed.
    driven.shift_reverse();
    seconds(2.0f);
    EXPECT_GT(eye().z, 4.0f) << "in front of the car";
    EXPECT_LT(follow->object().transform().forward().z, -0.8f) << "looking back";
    driven.shift_forward();
    seconds(2.0f);
    EXPECT_LT(eye().z, -5.0f);

    driven.shift_reverse();
    follow->reset();
    EXPECT_GT(eye().z, 4.0f) << "a reset in reverse starts in the rear view";
}

}  // namespace
