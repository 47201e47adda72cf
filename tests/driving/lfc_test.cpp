/*
 * Runs the culling component in a small headless scene and checks which mesh renderers it leaves
 * enabled. The fixture builds the scene without running a frame, so a test's first frame()
 * performs the first pass over the tagged boxes. Later passes need the camera to move or turn,
 * which is why the tests nudge it by half a metre or half a degree before they expect a changed
 * result. Results are read from the renderers' enabled flags and from the component's public
 * counters.
 */
#include "driving/lfc.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../platform/engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// The main camera at the origin looking down +Z (about 10 m to each side at 10 m ahead),
// and three tagged boxes of 4 m: ahead, behind, and across the right edge of the view.
class Culling : public ::testing::Test {
protected:
    // Declared first because app and scene below are initialised from it, and members are
    // initialised in declaration order.
    engine_test::TestEngine engine;
    engine::Application& app = engine.app;
    engine::Scene& scene = engine.scene();
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* ahead = nullptr;
    engine::SceneObject* behind = nullptr;
    engine::SceneObject* edge = nullptr;
    LFC* lfc = nullptr;

    void SetUp() override {
        app.log().set_echo(false);
        scene.begin_build();
        camera = &scene.create_object("Camera");
        camera->set_tag(engine::Camera::main_tag);
        camera->add_component<engine::Camera>();
        ahead = &box("Ahead", {0, 0, 10});
        behind = &box("Behind", {0, 0, -10});
        // Spans x 9.5 to 13.5 and z 8 to 12. At z = 12 the view reaches about 12 m to the side, so
        // the inner far corner is in view although the centre at 11.5 is not.
        edge = &box("Edge", {11.5f, 0, 10});
        lfc = &scene.create_object("Culling").add_component<LFC>();
        scene.end_build();
    }

    engine::SceneObject& box(const char* name, const glm::vec3& at) {
        engine::SceneObject& o = scene.create_object(name);
        o.set_tag("Respawn");
        o.transform().set_position(at);
        o.transform().set_local_scale(glm::vec3(4.0f));
        o.add_component<engine::MeshRenderer>(engine::MeshShape::box);
        return o;
    }
    static bool drawn(const engine::SceneObject* o) {
        return o->get_component<engine::MeshRenderer>()->enabled();
    }
    void frame() { engine.frames(1); }
};

TEST_F(Culling, TheFirstPassRunsWithTheCameraAtRest) {
    frame();
    EXPECT_EQ(lfc->ControlTag, "Respawn");
    EXPECT_EQ(lfc->TotalObjects, 3);
    EXPECT_EQ(lfc->VisibleObjects, 2);
    EXPECT_TRUE(drawn(ahead));
    EXPECT_FALSE(drawn(behind));
    EXPECT_TRUE(drawn(edge));  // partly in view stays on
}

TEST_F(Culling, AStillCameraLeavesEveryRendererAsTheLastPassSetIt) {
    frame();
    // The two boxes trade sides while the camera stays put, so the flags are now out of date on
    // purpose; the half-degree turn below brings them up to date.
    ahead->transform().set_position({0, 0, -20});
    behind->transform().set_position({0, 0, 20});
    frame();
    EXPECT_TRUE(drawn(ahead));
    EXPECT_FALSE(drawn(behind));

    camera->transform().set_euler_angles({0, 0.5f, 0});
    frame();
    EXPECT_FALSE(drawn(ahead));
    EXPECT_TRUE(drawn(behind));
}

TEST_F(Culling, AnObjectCarriedByItsParentIsCulledWhereItNowIs) {
    frame();
    engine::SceneObject& carrier = scene.create_object("Carrier");
    behind->set_parent(&carrier);
    frame();
    // The box keeps its local z of -10, so the carrier at 30 puts it at world z = 20, in view.
    // Culling by the local position would leave it hidden.
    carrier.transform().set_position({0, 0, 30});
    camera->transform().set_position({0, 0, 0.5f});
    frame();
    EXPECT_TRUE(drawn(behind));
    carrier.transform().set_position({0, 0, 0});
    camera->transform().set_position({0, 0, 1});
    frame();
    EXPECT_FALSE(drawn(behind));
}

TEST_F(Culling, ARendererSwitchedElsewhereIsPutRightAtTheNextMove) {
    frame();
    ahead->get_component<engine::MeshRenderer>()->set_enabled(false);
    frame();
    EXPECT_FALSE(drawn(ahead));
    camera->transform().set_position({0, 0, 0.5f});
    frame();
    EXPECT_TRUE(drawn(ahead));
}

TEST_F(Culling, StaticModeKeepsTheListFoundAtStartNormalFindsItAgain) {
    frame();
    // Made after the first pass, so it is not in the list. The next pass leaves its renderer on
    // although it stands behind the camera, and the total stays at 3.
    engine::SceneObject& late = box("Late", {0, 0, -30});
    camera->transform().set_position({0, 0, 1});
    frame();
    EXPECT_TRUE(drawn(&late));
    EXPECT_EQ(lfc->TotalObjects, 3);

    camera->transform().set_position({0, 0, 2});
    // Called directly, with no frame in between: the search runs again, the list grows to 4 and
    // the late box is switched off.
    lfc->Check(SearchMethod::Normal);
    EXPECT_FALSE(drawn(&late));
    EXPECT_EQ(lfc->TotalObjects, 4);
}

TEST_F(Culling, AnObjectGoneFromTheSceneIsSkipped) {
    frame();
    scene.destroy(*behind);
    // This frame runs with the camera still, between the removal and the next pass. From here on
    // the behind pointer must not be used.
    frame();
    camera->transform().set_position({0, 0, 1});
    frame();
    EXPECT_EQ(lfc->VisibleObjects, 2);
    EXPECT_TRUE(drawn(ahead));
}

// The entries are kept in an order of their own; OS still speaks for the last object found.
TEST_F(Culling, OSIsTheResultForTheLastObjectOfTheList) {
    // Added before the first frame so that the search at start finds it, after the three fixture
    // boxes.
    engine::SceneObject& last = box("Last", {-30, 0, -30});
    frame();
    ASSERT_EQ(lfc->SFCO.back(), &last);
    EXPECT_TRUE(drawn(edge));
    EXPECT_FALSE(lfc->OS);
    // A yaw of 225 degrees faces (-0.71, 0, -0.71), straight at the box at (-30, 0, -30).
    camera->transform().set_euler_angles({0, 225, 0});
    frame();
    EXPECT_TRUE(drawn(&last));
    EXPECT_TRUE(lfc->OS);
}

// Many boxes behind the camera, so that they fill groups wholly out of view; one of them
// moves in front of it.
TEST_F(Culling, AnObjectMovedIntoViewIsSeenThoughItsNeighboursAreNot) {
    std::vector<engine::SceneObject*> row;
    for (int i = 0; i < 100; ++i) row.push_back(&box("Row", {i * 6.0f - 300.0f, 0, -50}));
    frame();
    EXPECT_EQ(lfc->VisibleObjects, 2);
    // Box 37 leaves x = 37 * 6 - 300 = -78 for a place right behind the box ahead. It still
    // counts, raising the total from 2 to 3, because being hidden by another box does not matter
    // here.
    row[37]->transform().set_position({0, 0, 20});
    camera->transform().set_position({0, 0, 0.5f});
    frame();
    EXPECT_TRUE(drawn(row[37]));
    EXPECT_FALSE(drawn(row[36]));
    EXPECT_EQ(lfc->VisibleObjects, 3);
}

}  // namespace
