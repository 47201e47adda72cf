/*
 * Checks a camera's view culling, its projection, its widened field of view and how the main
 * camera is chosen. Each test builds its own scene, and the box tests share a fixture that sets up
 * the same known view every time. One box goes through a corner query, a centre query and a pass
 * over arrays, and the three must agree. Other tests turn, move, disable or retag things between
 * queries, so each answer has to reflect the state at the moment of the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::Camera;
using engine::GameTime;
using engine::Scene;
using engine::SceneObject;

struct BoxCase {
    const char* name;
    glm::vec3 center;
    glm::vec3 half_size;
    bool in_view;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name instead
// of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// Camera at the origin looking along +Z, 60 degrees each way across, near 1, far 100. At
// z = 10 the view reaches 10 * tan(30 degrees) = 5.77 to each side.
class CameraBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    // Declared above the scene because members are built in declaration order and the scene's
    // constructor takes it.
    GameTime time;
    Scene scene{time, 0};
    Camera* camera = nullptr;

    // Tests written with TEST_F use this fixture too. They carry no parameter, so they must not
    // call GetParam().
    void SetUp() override {
        camera = &scene.create_object("camera").add_component<Camera>();
        camera->field_of_view = 60.0f;
        camera->aspect = 1.0f;
        camera->near_clip = 1.0f;
        camera->far_clip = 100.0f;
    }
};

TEST_P(CameraBoxTest, InsideOrCrossingCountsAsInView) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(camera->sees_box(c.center - c.half_size, c.center + c.half_size), c.in_view);
    const engine::CameraFrustum planes = camera->view_planes();
    EXPECT_EQ(planes.sees_box_centered(c.center, c.half_size), c.in_view);
    // The pass over many boxes agrees, wherever in the arrays the box sits.
    std::vector<float> cx(9, 0.0f), cy(9, 0.0f), cz(9, 10.0f), hx(9, 0.1f), hy(9, 0.1f),
        hz(9, 0.1f);
    // The case goes last of nine, behind eight small boxes at (0, 0, 10) that are in view. A pass
    // working in groups of four or eight would meet it only in the remainder.
    cx[8] = c.center.x, cy[8] = c.center.y, cz[8] = c.center.z;
    hx[8] = c.half_size.x, hy[8] = c.half_size.y, hz[8] = c.half_size.z;
    // Filled with 7, which is neither answer, so an entry the pass left unwritten would fail the
    // checks below.
    std::vector<std::uint8_t> in_view(9, 7);
    EXPECT_EQ(planes.sees_boxes({cx, cy, cz, hx, hy, hz}, in_view), 8u + (c.in_view ? 1u : 0u));
    EXPECT_EQ(in_view[8], c.in_view ? 1 : 0);
    EXPECT_EQ(in_view[0], 1);
}

// The crossing cases centre a box on a boundary: 5.77 to the side at z = 10, or z = 1 and z = 100.
// The outside ones clear it fully: at x = 9 the nearest side is 8, while the view reaches only 11
// * tan(30 degrees) = 6.35 at the box's far face. In the same way, before_near ends at z = 0.7,
// short of the near plane at 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraBoxTest,
    ::testing::Values(BoxCase{"inside", {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"around_the_whole_view", {0, 0, 50}, {500, 500, 500}, true},
                      BoxCase{"crossing_left", {-5.77f, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"crossing_right", {5.77f, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"crossing_bottom", {0, -5.77f, 10}, {1, 1, 1}, true},
                      BoxCase{"crossing_top", {0, 5.77f, 10}, {1, 1, 1}, true},
                      BoxCase{"crossing_near", {0, 0, 1}, {0.2f, 0.2f, 0.5f}, true},
                      BoxCase{"crossing_far", {0, 0, 100}, {1, 1, 1}, true},
                      BoxCase{"outside_left", {-9, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"outside_right", {9, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"outside_bottom", {0, -9, 10}, {1, 1, 1}, false},
                      BoxCase{"outside_top", {0, 9, 10}, {1, 1, 1}, false},
                      BoxCase{"before_near", {0, 0, 0.4f}, {0.2f, 0.2f, 0.3f}, false},
                      BoxCase{"behind", {0, 0, -10}, {1, 1, 1}, false},
                      BoxCase{"beyond_far", {0, 0, 110}, {1, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative size marks an entry with nothing to draw, however deep in view its centre is.
TEST_F(CameraBoxTest, ThePassNeverSeesABoxOfNegativeSize) {
    // Both entries share a centre in view and differ only in the sign of their size, so the count
    // of 1 must come from the first.
    std::vector<float> cx{0, 0}, cy{0, 0}, cz{10, 10}, hx{1, -1}, hy{1, -1}, hz{1, -1};
    std::vector<std::uint8_t> in_view(2, 7);
    EXPECT_EQ(camera->view_planes().sees_boxes({cx, cy, cz, hx, hy, hz}, in_view), 1u);
    EXPECT_EQ(in_view, (std::vector<std::uint8_t>{1, 0}));
}

TEST_F(CameraBoxTest, ViewTurnsWithTheObject) {
    camera->object().transform().set_euler_angles({0, 90, 0});  // now looking along +X
    EXPECT_TRUE(camera->sees_box({9, -1, -1}, {11, 1, 1}));
    EXPECT_FALSE(camera->sees_box({-1, -1, 9}, {1, 1, 11}));
    // Moves the camera after it has already answered, so planes kept from the earlier pose would
    // fail. The box now lies 9 to 11 ahead along +X, centred on the new z of 50.
    camera->object().transform().set_position({0, 0, 50});
    EXPECT_TRUE(camera->sees_box({9, -1, 49}, {11, 1, 51}));
}

TEST_F(CameraBoxTest, RightOfTheCameraIsRightOnScreen) {
    // At depth 10 the half-width is 5.77, so the point lands near x = 2 / 5.77 = 0.35 and y = 1 /
    // 5.77 = 0.17 after the divide by w.
    const glm::vec4 clip = camera->view_projection() * glm::vec4(2, 1, 10, 1);
    EXPECT_GT(clip.x / clip.w, 0.0f);
    EXPECT_GT(clip.y / clip.w, 0.0f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

// A window narrower than the least horizontal view widens the vertical one, never past
// its limit, and never narrows it.
TEST(CameraWidening, KeepsTheLeastAcrossUpToTheLimit) {
    struct Row {
        float aspect, min_across, limit, vertical;
    };
    // Vertical is 2 * atan(tan(across / 2) / aspect). For 88 across at 4:3 that is tan(44 degrees)
    // = 0.966, over 1.333 = 0.724, giving 71.83. At 16:9, 60 vertical already spans about 91.5
    // across, so nothing widens.
    const Row rows[] = {
        {16.0f / 9.0f, 88.0f, 102.5f, 60.0f},   // wide enough already
        {4.0f / 3.0f, 88.0f, 102.5f, 71.83f},   // 88 across
        {9.0f / 16.0f, 88.0f, 102.5f, 102.5f},  // stopped at the limit
        {9.0f / 16.0f, 88.0f, 0.0f, 119.56f},   // no limit
        {4.0f / 3.0f, 0.0f, 102.5f, 60.0f},     // no widening asked
    };
    GameTime time;
    Scene scene{time, 0};
    Camera& camera = scene.create_object("camera").add_component<Camera>();
    for (const Row& row : rows) {
        camera.field_of_view = 60.0f;
        camera.aspect = row.aspect;
        camera.min_horizontal_fov = row.min_across;
        camera.max_widened_vertical_fov = row.limit;
        EXPECT_NEAR(camera.vertical_fov(), row.vertical, 0.01f)
            << "aspect " << row.aspect << ", limit " << row.limit;
    }
}

TEST(MainCamera, IsTheEnabledCameraTaggedMainCamera) {
    GameTime time;
    Scene scene{time, 0};
    EXPECT_EQ(Camera::main(scene), nullptr);
    // An enabled camera without the tag is not picked as a fallback.
    Camera& map = scene.create_object("map").add_component<Camera>();
    EXPECT_EQ(Camera::main(scene), nullptr);
    SceneObject& object = scene.create_object("main");
    object.set_tag(Camera::main_tag);
    Camera& main = object.add_component<Camera>();
    EXPECT_EQ(Camera::main(scene), &main);
    main.set_enabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    main.set_enabled(true);
    // The component stays enabled here; an inactive object alone is enough to rule its camera out.
    object.set_active(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    object.set_active(true);
    EXPECT_EQ(Camera::main(scene), &main);
    EXPECT_EQ(Camera::live(scene).size(), 2u);
    // The untagged camera is listed too, and first, as it was created first.
    EXPECT_EQ(Camera::live(scene).front(), &map);
}

}  // namespace
