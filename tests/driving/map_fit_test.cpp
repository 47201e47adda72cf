/*
 * Opens the map in the game scene and measures how the course fits it, for windows from tall to
 * wide. Each case starts a level, opens the map, gives the map camera the case's aspect and calls
 * fit(), then projects the obstacle positions and the finish and compares their bounding box with
 * the limits in MapMarks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "../scenes/game_scene_fixture.hpp"
#include "driving/levelm.hpp"
#include "driving/map_marks.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

struct MapCase {
    int level_index;
    float aspect;
};

class MapFit : public GameSceneFixture, public ::testing::WithParamInterface<MapCase> {};

// Where each obstacle of the course lands on the map, in the view's -1 to 1 on each axis.
void land(const engine::SceneObject& o, const glm::mat4& vp, glm::vec2& low, glm::vec2& high) {
    const glm::vec4 clip = vp * glm::vec4(o.transform().position(), 1.0f);
    // The perspective divide; it gives a usable position for points in front of the camera, where
    // w is above zero.
    const glm::vec2 p = glm::vec2(clip) / clip.w;
    low = glm::min(low, p);
    high = glm::max(high, p);
}

// The whole course is on the map, clear of its title and its DRIVE button, and the map is
// as large as that allows: the course reaches near the edges one way or the other.
TEST_P(MapFit, TheCourseFillsTheMapAtEveryWindowShape) {
    const MapCase c = GetParam();
    gm().onlevelclick(c.level_index);
    app.run_headless_frames(200);
    gm().onmapbutton();
    app.run_headless_frames(2);
    auto* marks = gm().newcam->get_component<MapMarks>();
    auto* camera = gm().newcam->get_component<engine::Camera>();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(camera, nullptr);
    Levelm* lm = Levelm::newinstance;
    ASSERT_NE(lm, nullptr);
    const engine::SceneObject* course =
        lm->Make_Level[static_cast<std::size_t>(c.level_index)].CourseRoot;
    // Set before fit(), so that the fit is made for this window shape.
    camera->aspect = c.aspect;
    marks->fit(*course);

    const glm::mat4 vp = camera->view_projection();
    // Inverted bounds, so the first point replaces both.
    glm::vec2 low(1e9f), high(-1e9f);
    // Child 1 holds the obstacles; child 2, taken after the loop, is the finish.
    const engine::SceneObject* obstacles = course->child(1);
    for (std::size_t i = 0; i < obstacles->child_count(); ++i)
        land(*obstacles->child(i), vp, low, high);
    land(*course->child(2), vp, low, high);
    EXPECT_GE(low.x, -MapMarks::fill_across - 0.01f);
    EXPECT_LE(high.x, MapMarks::fill_across + 0.01f);
    EXPECT_GE(low.y, -MapMarks::fill_up - 0.01f);
    EXPECT_LE(high.y, MapMarks::fill_up + 0.01f);
    const glm::vec2 span = high - low;
    // The limits lie twice the fill value apart on each axis, so this asks for more than 60
    // percent of that range on at least one of them.
    EXPECT_TRUE(span.x > 1.2f * MapMarks::fill_across || span.y > 1.2f * MapMarks::fill_up)
        << "the course spans only " << span.x << " by " << span.y;
}

INSTANTIATE_TEST_SUITE_P(Levels, MapFit,
                         ::testing::Values(MapCase{0, 16.0f / 9.0f}, MapCase{0, 720.0f / 1280.0f},
                                           MapCase{39, 4.0f / 3.0f}, MapCase{39, 2560.0f / 1080.0f},
                                           MapCase{79, 16.0f / 9.0f}, MapCase{79, 4.0f / 3.0f},
                                           MapCase{79, 390.0f / 844.0f}),
                         [](const auto& info) {
                             // Test names must be unique and cannot hold a dot, so the aspect
                             // becomes a whole number: index 0 at 720 by 1280 gives level1_56.
                             return "level" + std::to_string(info.param.level_index + 1) + "_" +
                                    std::to_string(static_cast<int>(info.param.aspect * 100));
                         });

}  // namespace
