#include "app/course_seal.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../platform/engine_fixture.hpp"
#include "app/course_driver.hpp"
#include "driving/level_loader.hpp"
#include "driving/reference_route.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using Kind = LevelDescription::ObstacleKind;

LevelDescription::Obstacle obstacle(Kind kind, float x, float z) {
    LevelDescription::Obstacle o;
    o.kind = kind;
    o.position = {x, 0.0f, z};
    return o;
}

// A lane 4 m wide up +Z from the spawn to a finish 30 m on, walled with cones 1.5 m apart
// (gaps of about a metre, narrower than the car) and closed behind the spawn, in a fence
// 10 m round it. Each case changes it a little.
LevelDescription walled_lane() {
    LevelDescription level;
    level.file = "walled_lane.json";
    level.spawn = {0.0f, 0.1f, 1.25f};
    for (float z = -3.0f; z <= 36.0f; z += 1.5f) {
        for (float x : {-2.0f, 2.0f}) level.obstacles.push_back(obstacle(Kind::cone, x, z));
    }
    for (float x = -1.5f; x <= 1.6f; x += 1.5f)
        level.obstacles.push_back(obstacle(Kind::cone, x, -3.0f));
    level.finish = {{0.0f, 1.5f, 31.0f}, {4.0f, 3.0f, 4.0f}, 0.0f};
    level.fence = LevelDescription::Fence{{-12.0f, -12.0f}, {12.0f, 45.0f}};
    for (float z = 0.0f; z <= 30.0f; z += 2.0f) level.route.push_back({{0.0f, 0.0f, z}, 4.0f});
    return level;
}

void remove_cones(LevelDescription& level, float x, float from_z, float to_z) {
    std::erase_if(level.obstacles, [&](const LevelDescription::Obstacle& o) {
        return o.position.x == x && o.position.z >= from_z && o.position.z <= to_z;
    });
}

struct SealCase {
    const char* name;
    std::function<void(LevelDescription&)> change;
    bool sealed;
    const char* leak;  // part of the reason given when it is not
    bool straight;     // the finish lies straight ahead
};

void PrintTo(const SealCase& c, std::ostream* out) {
    *out << c.name;
}

class CourseSealTest : public ::testing::TestWithParam<SealCase> {
protected:
    engine_test::TestEngine engine;

    // The course built from `level`, with the car on its spawn and the driver over both.
    std::unique_ptr<CourseDriver> drive(const LevelDescription& level) {
        engine::Scene& scene = engine.scene();
        engine::SceneObject& courses = scene.create_object("Courses");
        engine::SceneObject& course = build_course(scene, courses, level);
        course.build_content();
        engine::SceneObject& car = scene.create_object("car");
        car.transform().set_position(level.spawn);
        engine::VehicleController& controller = engine::VehicleController::equip(car);
        return std::make_unique<CourseDriver>(engine.app, course,
                                              *course.get_component<ReferenceRoute>(), controller);
    }
};

TEST_P(CourseSealTest, ProvesTheCourseIsTheOnlyWayToTheFinish) {
    const SealCase& c = GetParam();
    LevelDescription level = walled_lane();
    c.change(level);
    const auto driver = drive(level);
    const CourseSeal seal = check_seal(*driver);
    EXPECT_EQ(seal.sealed, c.sealed) << seal.leak;
    EXPECT_NE(seal.leak.find(c.leak), std::string::npos) << seal.leak;
    EXPECT_EQ(finish_straight_ahead(*driver), c.straight);
}

INSTANTIATE_TEST_SUITE_P(
    , CourseSealTest,
    ::testing::Values(
        SealCase{"Walled", [](LevelDescription&) {}, true, "", true},
        // Two cones missing leave a 3.9 m gap: out onto the ground inside the fence.
        SealCase{"AGapInAWall", [](LevelDescription& l) { remove_cones(l, 2.0f, 13.0f, 16.0f); },
                 false, "more than 8 m from the route", true},
        // No fence round it: the ground beyond the gap runs off the grid.
        SealCase{"AGapAndNoFence",
                 [](LevelDescription& l) {
                     remove_cones(l, 2.0f, 13.0f, 16.0f);
                     l.fence.reset();
                 },
                 false, "open to the ground", true},
        // A corridor beside the lane, out at one gap and in at another, skips its middle.
        SealCase{"AWayRoundBesideIt",
                 [](LevelDescription& l) {
                     remove_cones(l, 2.0f, 4.0f, 7.0f);
                     remove_cones(l, 2.0f, 22.0f, 25.0f);
                     for (float z = -3.0f; z <= 36.0f; z += 1.5f)
                         l.obstacles.push_back(obstacle(Kind::cone, 5.5f, z));
                     l.fence = LevelDescription::Fence{{-12.0f, -3.6f}, {6.0f, 36.6f}};
                 },
                 false, "round the course at metre", true},
        // Gaps 1.7 m wide (cones 2.15 m apart) still let the car through.
        SealCase{"GapsWiderThanTheCar",
                 [](LevelDescription& l) {
                     std::erase_if(l.obstacles, [](const auto& o) { return o.position.x == 2.0f; });
                     for (float z = -3.0f; z <= 36.0f; z += 2.15f)
                         l.obstacles.push_back(obstacle(Kind::cone, 2.0f, z));
                 },
                 false, "more than 8 m from the route", true},
        // A box across the lane halfway: the lane must be left to get past it, and the car
        // cannot drive straight to the finish.
        SealCase{"BlockedHalfway",
                 [](LevelDescription& l) {
                     LevelDescription::Obstacle block = obstacle(Kind::box, 0.0f, 15.0f);
                     block.size = glm::vec3(3.8f, 1.0f, 1.0f);
                     l.obstacles.push_back(block);
                 },
                 false, "cannot be reached", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
