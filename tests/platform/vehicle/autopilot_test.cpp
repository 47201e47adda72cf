/*
 * Drives a simulated car along fixed routes with an Autopilot and checks that it keeps to the
 * line, finishes in time and comes to rest. The test alternates one pilot call, which is handed
 * the application's driving keys, with one engine frame, so a frame runs on the keys just set.
 * Distances are taken from the rear axle and in the XZ plane only.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/autopilot.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using engine::Autopilot;
using engine::RoutePoint;

struct Drive {
    const char* name;
    std::vector<RoutePoint> route;
    float handling;  // scales the engine and the steering lock: another car, same route
};

// A car on a flat floor, started where the route starts; the autopilot drives until the
// route is done.
class AutopilotTest : public ::testing::TestWithParam<Drive> {
protected:
    engine_test::TestEngine engine;
    engine::Application& app = engine.app;
    engine::SceneObject* car = nullptr;
    engine::VehicleController* controller = nullptr;

    void SetUp() override {
        app.driving_keys() = {};
        app.vehicle_settings() = {};
        engine::SceneObject& floor = engine.scene().create_object("floor");
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::BoxCollider>().size = glm::vec3(400, 1, 400);
        car = &engine.scene().create_object("car");
        // With the car at z = 1.25 and the axle 1.25 behind it, rear_axle() begins at z = 0, where
        // the routes below begin.
        car->transform().set_position({0, 0.2f, 1.25f});
        controller = &engine::VehicleController::equip(*car);
        controller->engine_force *= GetParam().handling;
        controller->max_steer_angle *= GetParam().handling;
        controller->start_engine();
        // Time to drop from y = 0.2 onto the floor, whose top is at y = 0 (centre -0.5, height 1).
        engine.seconds(0.5f);
    }
    void TearDown() override { app.driving_keys() = {}; }

    glm::vec3 rear_axle() const {
        return car->transform().position() - car->transform().forward() * 1.25f;
    }
};

TEST_P(AutopilotTest, DrivesTheRouteToItsEndOnTheCarsOwnInputs) {
    Autopilot pilot(GetParam().route);
    float worst = 0.0f;
    int frames = 0;
    for (; frames < 60 * 90 && !pilot.finished(); ++frames) {
        pilot.drive(*controller, app.driving_keys());
        engine.frames(1);
        // Off the route by no more than a careful driver would be.
        float nearest = 1e9f;
        const auto& r = GetParam().route;
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const glm::vec2 a{r[i].position.x, r[i].position.z};
            const glm::vec2 b{r[i + 1].position.x, r[i + 1].position.z};
            const glm::vec2 p{rear_axle().x, rear_axle().z};
            // t is where p projects onto the segment, held to its ends: for a = (0, 0), b = (0,
            // 2), p = (0.3, 1) it is 2 / 4 = 0.5, and the distance is 0.3. Neighbouring route
            // points must differ, or the divisor is zero.
            const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + (b - a) * t)));
        }
        worst = std::max(worst, nearest);
    }
    ASSERT_TRUE(pilot.finished()) << "still driving after " << frames / 60 << " s";
    const glm::vec3 end = GetParam().route.back().position;
    EXPECT_LT(glm::length(glm::vec2(rear_axle().x - end.x, rear_axle().z - end.z)), 0.8f);
    EXPECT_LT(worst, 0.6f);
    // The pilot is not called again, so the car has to stop on the keys its last call left behind.
    engine.seconds(1.0f);
    EXPECT_LT(std::abs(controller->forward_speed()), 0.2f);
}

std::vector<RoutePoint> square_bend() {
    std::vector<RoutePoint> r;
    for (int z = 0; z <= 20; z += 2) r.push_back({{0, 0, float(z)}, 5.0f});
    for (int a = 10; a <= 90; a += 10) {
        const float rad = glm::radians(float(a));
        // A quarter circle of radius 10 about (10, 20). It starts at 10 degrees because 0 would
        // repeat (0, 20), and ends at (10, 30), in line with the next straight.
        r.push_back({{10.0f - 10.0f * std::cos(rad), 0, 20.0f + 10.0f * std::sin(rad)}, 3.0f});
    }
    for (int x = 12; x <= 30; x += 2) r.push_back({{float(x), 0, 30}, 5.0f});
    return r;
}

std::vector<RoutePoint> forward_then_reverse() {
    std::vector<RoutePoint> r;
    // The point where the gear changes carries the new gear.
    for (int z = 0; z <= 14; z += 2) r.push_back({{0, 0, float(z)}, 4.0f});
    // The rear axle runs forward as far as z = 16, then backs up over the same line to z = 4.
    for (int z = 16; z >= 4; z -= 2) r.push_back({{0, 0, float(z)}, 1.5f, true});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Routes, AutopilotTest,
                         ::testing::Values(Drive{"bend", square_bend(), 1.0f},
                                           Drive{"bend_weaker_car", square_bend(), 0.8f},
                                           Drive{"reverse", forward_then_reverse(), 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
