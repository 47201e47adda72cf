#include "driving_fixture.hpp"

#include "platform/render/mesh_renderer.hpp"

namespace {

using Outcome = DrivingScene;

// What a set-up resets that play never shows; the scenarios check the rest of a fresh attempt.
TEST_F(Outcome, EnablingMakesItTheCurrentOutcomeAndHidesItsImages) {
    failure->newimage->set_active(true);
    failure->alternate_Image->set_active(true);
    start_level(2);
    EXPECT_EQ(Failure::newinstance, failure);
    EXPECT_FALSE(failure->newimage->active_self());
    EXPECT_FALSE(failure->alternate_Image->active_self());
}

// The touched obstacle blinks to the warning look until the failure, a second touch on it
// included, and then wears its own look again.
TEST_F(Outcome, AnObstacleTouchBlinksTheObstacleUntilTheFailure) {
    start_level(3);
    engine::SceneObject& cone = obstacle(3);
    auto* renderer = cone.get_component<engine::MeshRenderer>();
    const auto own = renderer->shared_material();

    touch(cone);
    EXPECT_TRUE(failure->is_fail);
    EXPECT_EQ(failure->otherscript, &cone);
    EXPECT_EQ(failure->original_material, own);
    // The vehicle's own camera is live here, so its end-of-attempt image shows.
    EXPECT_TRUE(failure->alternate_Image->active_self());

    bool warned = false;
    for (int frame = 0; frame < 110; ++frame) {
        app.run_headless_frames(1);
        warned = warned || renderer->shared_material() == failure->swapmaterial;
        if (frame == 60) touch(cone);
    }
    EXPECT_TRUE(warned);

    wait(0.25);
    ASSERT_TRUE(gm->failedpanel->active_self());
    EXPECT_EQ(renderer->shared_material(), own);
    EXPECT_FALSE(failure->is_fail);
    EXPECT_FALSE(controls->get_component<engine::OnScreenButtons>()->enabled());
}

TEST_F(Outcome, EachForgivenTouchBlinksTheObstacleAndGivesItsLookBack) {
    prefs().set(keys::Collisionsoptionadapted, 1);
    start_level(0);
    engine::SceneObject& cone = obstacle(0);
    auto* renderer = cone.get_component<engine::MeshRenderer>();
    const auto own = renderer->shared_material();
    for (int touch_number = 1; touch_number <= 2; ++touch_number) {
        SCOPED_TRACE("touch " + std::to_string(touch_number));
        touch(cone);
        bool warned = false;
        for (int frame = 0; frame < 130; ++frame) {
            app.run_headless_frames(1);
            warned = warned || renderer->shared_material() == failure->swapmaterial;
        }
        EXPECT_TRUE(warned);
        EXPECT_EQ(renderer->shared_material(), own);
        EXPECT_FALSE(failure->is_fail);
    }
}

// The finish stops the engine (the scenarios see the rest of the finish).
TEST_F(Outcome, TheFinishStopsTheEngine) {
    start_level(0);
    ASSERT_TRUE(controller().engine_running());
    enter(finish_zone(0));
    EXPECT_FALSE(controller().engine_running());
}

struct PoseCase {
    const char* name;
    bool disabled_by_a_resume;
};

class OutcomePose : public DrivingScene, public ::testing::WithParamInterface<PoseCase> {};

// The pose a revive goes back to: the spawn point at the set-up, then where the car was about
// a second ago, held while a touch shows. A resumed pause switches the outcome component's
// frame step off for the rest of the attempt; the revive still needs that pose.
TEST_P(OutcomePose, FollowsTheCarAboutASecondLateAndHoldsWhileATouchShows) {
    start_level(2);
    EXPECT_EQ(failure->pos, glm::vec3(2.0f, 0.6f, 0.0f));
    wait(1.5);
    if (GetParam().disabled_by_a_resume) failure->set_enabled(false);
    car->transform().set_position({2.0f, 0.6f, 5.0f});
    wait(1.2);
    EXPECT_LT(glm::distance(failure->pos, car->transform().position()), 0.05f);

    touch(obstacle(2));
    const glm::vec3 saved = failure->pos;
    car->transform().set_position({2.0f, 0.6f, 9.0f});
    wait(1.5);
    EXPECT_EQ(failure->pos, saved);
}

INSTANTIATE_TEST_SUITE_P(Steps, OutcomePose,
                         ::testing::Values(PoseCase{"Enabled", false},
                                           PoseCase{"DisabledByAResume", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both revives put the car back at the pose saved a moment before the crash.
TEST_F(Outcome, ARevivePutsTheCarBackWhereItWasSaved) {
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "for cones" : "for a video");
        start_level(0);
        car->transform().set_position({0.0f, 0.6f, 4.0f});
        wait(1.2);
        const glm::vec3 saved = failure->pos;
        touch(obstacle(0));
        car->transform().set_position({0.0f, 0.6f, 7.0f});
        wait(2.2);
        ASSERT_FALSE(car->active_self());
        prefs().set(keys::cones, 200);
        failure->offerrevive();
        if (paid) {
            failure->onclickrevivecones();
        } else {
            failure->onclickrevive();
        }
        EXPECT_LT(glm::distance(car->transform().position(), saved), 0.01f);
        failure->set_enabled(false);
        lm->set_enabled(false);
    }
}
}  // namespace
