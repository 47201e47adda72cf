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
    const glm::vec3 forward = follow->object().transform().forward();
    const glm::vec3 to_car = glm::normalize(glm::vec3(0, follow->height, 0) - eye());
    EXPECT_GT(glm::dot(forward, to_car), 0.999f);
}

TEST_F(FollowCameraTest, OrbitAnglesTurnTheCameraAroundTheCar) {
    follow->orbit_x = 90.0f;
    seconds(0.1f);
    EXPECT_LT(eye().x, -5.0f);
    EXPECT_NEAR(eye().z, 0.0f, 0.5f);

    follow->orbit_x = -55.0f;  // the intro's preset
    follow->orbit_y = -75.0f;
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
    EXPECT_GT(after_one, -6.5f);
    EXPECT_LT(after_one, 20.0f - 6.0f);
    time.set_time_scale(0.0f);
    seconds(0.5f);
    EXPECT_EQ(eye().z, after_one);
    time.set_time_scale(1.0f);
    seconds(3.0f);
    EXPECT_NEAR(eye().z, follow->desired_position().z, 0.05f);
}

TEST_F(FollowCameraTest, FollowsTheCurrentCarAndItsOrbitReturnsOnceItDrives) {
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
    EXPECT_GT(follow->orbit_x, -10.0f);
    EXPECT_LT(eye().z, car->transform().position().z);
}

}  // namespace
