#include "driving_fixture.hpp"

#include "platform/render/mesh_renderer.hpp"
#include "presentation/settings/handtoggle.hpp"

namespace {

using Outcome = DrivingScene;

TEST_F(Outcome, EnablingResetsTheAttempt) {
    for (auto key : {keys::nowfail, keys::nowrevive, keys::nowsuccess, keys::collisions}) {
        prefs().set(key, 1);
    }
    Failure::added = true;
    body().set_kinematic(true);
    controller().set_enabled(false);
    start_level(2);
    for (auto key : {keys::nowfail, keys::nowrevive, keys::nowsuccess, keys::collisions}) {
        EXPECT_EQ(prefs().get(key), 0) << key;
    }
    EXPECT_EQ(Failure::newinstance, failure);
    EXPECT_FALSE(Failure::added);
    EXPECT_FALSE(failure->newimage->active_self());
    EXPECT_FALSE(body().is_kinematic());
    EXPECT_TRUE(controller().enabled());
    EXPECT_TRUE(controls->get_component<engine::OnScreenButtons>()->enabled());
    // Saved again once the set-up has put the car on the spawn point.
    EXPECT_EQ(failure->pos, glm::vec3(2.0f, 0.6f, 0.0f));
}

TEST_F(Outcome, AnUntaggedContactOnlyStopsTheReverseBeeper) {
    start_level(0);
    reverse_beeper->play();
    engine::SceneObject& wall = scene().create_object("Wall");
    touch(wall);
    EXPECT_FALSE(reverse_beeper->is_playing());
    EXPECT_FALSE(failure->is_fail);
    EXPECT_FALSE(body().is_kinematic());
    wait(2.5);
    EXPECT_FALSE(gm->failedpanel->active_self());
    EXPECT_TRUE(car->active_self());
}

TEST_F(Outcome, AnObstacleTouchFreezesTheCarBlinksAndFailsTwoSecondsLater) {
    start_level(3);
    events();
    engine::SceneObject& cone = obstacle(3);
    auto* renderer = cone.get_component<engine::MeshRenderer>();
    const auto own = renderer->shared_material();

    touch(cone);
    EXPECT_TRUE(failure->is_fail);
    EXPECT_EQ(failure->otherscript, &cone);
    EXPECT_EQ(failure->original_material, own);
    EXPECT_EQ(failure->fpc->text, "Level Failed !!!");
    EXPECT_TRUE(failure->sounds[0]->is_playing());
    EXPECT_TRUE(body().is_kinematic());
    EXPECT_FALSE(controller().enabled());
    EXPECT_FALSE(gm->gameplayui->active_self());
    EXPECT_TRUE(failure->alternate_Image->active_self());
    EXPECT_EQ(app.handset().vibrations(), 1);

    bool warned = false;
    for (int frame = 0; frame < 110; ++frame) {
        app.run_headless_frames(1);
        warned = warned || renderer->shared_material() == failure->swapmaterial;
    }
    EXPECT_TRUE(warned);
    EXPECT_FALSE(gm->failedpanel->active_self());

    wait(0.25);
    EXPECT_TRUE(gm->failedpanel->active_self());
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Failed_4"});
    EXPECT_EQ(prefs().get(keys::nowfail), 1);
    EXPECT_EQ(renderer->shared_material(), own);
    EXPECT_FALSE(failure->is_fail);
    EXPECT_FALSE(failure->enabled());
    EXPECT_FALSE(lm->enabled());
    EXPECT_FALSE(car->active_self());
    EXPECT_TRUE(Handtoggle::ischeck);
    EXPECT_FALSE(controls->get_component<engine::OnScreenButtons>()->enabled());
}

TEST_F(Outcome, TheFirstTouchAloneDecidesTheAttempt) {
    start_level(1);
    events();
    engine::SceneObject& first = obstacle(1);
    auto* renderer = first.get_component<engine::MeshRenderer>();
    const auto own = renderer->shared_material();
    touch(first);
    wait(1.0);
    touch(first);
    enter(finish_zone(1));
    wait(2.5);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Failed_2"});
    EXPECT_FALSE(gm->successpanel->active_self());
    EXPECT_EQ(renderer->shared_material(), own);
    EXPECT_EQ(prefs().get(keys::cones), 100);
}

TEST_F(Outcome, TheCollisionHelpForgivesTwoTouchesAndTheThirdFails) {
    prefs().set(keys::Vibrate, 1);
    prefs().set(keys::Collisionsoptionadapted, 1);
    start_level(0);
    events();
    engine::SceneObject& cone = obstacle(0);
    auto* renderer = cone.get_component<engine::MeshRenderer>();
    const auto own = renderer->shared_material();
    for (int touch_number = 1; touch_number <= 2; ++touch_number) {
        touch(cone);
        EXPECT_EQ(prefs().get(keys::collisions), touch_number);
        EXPECT_EQ(gm->collisiontext1->text, "Collisions " + std::to_string(touch_number) + "/2");
        EXPECT_FALSE(body().is_kinematic());
        EXPECT_TRUE(controller().enabled());
        bool warned = false;
        for (int frame = 0; frame < 130; ++frame) {
            app.run_headless_frames(1);
            warned = warned || renderer->shared_material() == failure->swapmaterial;
        }
        EXPECT_TRUE(warned) << "touch " << touch_number;
        EXPECT_EQ(renderer->shared_material(), own);
        EXPECT_FALSE(failure->is_fail);
        EXPECT_FALSE(gm->failedpanel->active_self());
    }
    EXPECT_EQ(app.handset().vibrations(), 0);
    EXPECT_TRUE(events().empty());
    touch(cone);
    EXPECT_TRUE(body().is_kinematic());
    wait(2.1);
    EXPECT_TRUE(gm->failedpanel->active_self());
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Failed_1"});
    EXPECT_EQ(prefs().get(keys::Collisionsoptionadapted), 0);
    EXPECT_EQ(gm->collisiontext2->text, " ");
}

TEST_F(Outcome, TheCountdownPathFailsAtOnceWithoutVibrating) {
    start_level(0);
    events();
    failure->onfailnew();
    EXPECT_TRUE(body().is_kinematic());
    wait(0.1);
    EXPECT_TRUE(gm->failedpanel->active_self());
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Failed_1"});
    EXPECT_EQ(app.handset().vibrations(), 0);
}

TEST_F(Outcome, TheFinishCompletesTwoSecondsLaterUnlocksAndPays) {
    start_level(0);
    events();
    engine::SceneObject& markers = *course(0).child(0);
    enter(finish_zone(0));
    EXPECT_EQ(failure->fpc->text, "Level Completed !!!");
    EXPECT_TRUE(failure->sounds[1]->is_playing());
    EXPECT_TRUE(body().is_kinematic());
    EXPECT_FALSE(controller().engine_running());
    EXPECT_TRUE(Failure::added);
    EXPECT_EQ(prefs().get(keys::levelsunlocked), 1);
    EXPECT_FALSE(markers.child(0)->active_self());
    EXPECT_TRUE(markers.child(1)->active_self());
    EXPECT_FALSE(markers.child(0)->child(0)->active_self());
    EXPECT_TRUE(markers.child(0)->child(1)->active_self());
    EXPECT_TRUE(logged("1"));

    wait(1.9);
    EXPECT_FALSE(gm->successpanel->active_self());
    wait(0.2);
    EXPECT_TRUE(gm->successpanel->active_self());
    EXPECT_EQ(prefs().get(keys::cones), 150);
    EXPECT_EQ(events(), std::vector<std::string>{"Level_Completed_1"});
    EXPECT_TRUE(logged("SU0"));
    EXPECT_FALSE(failure->enabled());
    EXPECT_FALSE(lm->enabled());
    EXPECT_FALSE(car->active_self());
}

TEST_F(Outcome, AnOlderLevelPaysButUnlocksNothing) {
    prefs().set(keys::levelsunlocked, 6);
    start_level(2);
    enter(finish_zone(2));
    wait(2.1);
    EXPECT_FALSE(Failure::added);
    EXPECT_EQ(prefs().get(keys::levelsunlocked), 6);
    EXPECT_EQ(prefs().get(keys::cones), 150);
}

struct EventCase {
    int level;
    bool finish;
    const char* event;
};

class OutcomeEvent : public DrivingScene, public ::testing::WithParamInterface<EventCase> {};

// Completions send the stored index itself, except index 0; failures send index + 1.
TEST_P(OutcomeEvent, CarriesTheLevelNumberByItsRule) {
    const EventCase& c = GetParam();
    prefs().set(keys::israted, 1);
    start_level(c.level);
    events();
    if (c.finish) {
        enter(finish_zone(c.level));
    } else {
        touch(obstacle(c.level));
    }
    wait(2.1);
    EXPECT_EQ(events(), std::vector<std::string>{c.event});
}

INSTANTIATE_TEST_SUITE_P(Rules, OutcomeEvent,
                         ::testing::Values(EventCase{0, true, "Level_Completed_1"},
                                           EventCase{1, true, "Level_Completed_1"},
                                           EventCase{7, true, "Level_Completed_7"},
                                           EventCase{7, false, "Level_Failed_8"},
                                           EventCase{0, false, "Level_Failed_1"}));

TEST_F(Outcome, LevelsFiveAndEightAskForARatingFirst) {
    for (int level : {5, 8}) {
        prefs().set(keys::levelsunlocked, 10);
        start_level(level);
        enter(finish_zone(level));
        wait(2.1);
        EXPECT_TRUE(gm->ratepanel->active_self()) << level;
        EXPECT_FALSE(gm->successpanel->active_self()) << level;
        EXPECT_EQ(prefs().get(keys::nowsuccess), 1);
        EXPECT_FALSE(gm->rateusimages[0]->active_self());
        EXPECT_FALSE(gm->thankyoubutton->active_self());
        EXPECT_FALSE(gm->rateusbutton->active_self());
        gm->ratepanel->set_active(false);
    }
}

TEST_F(Outcome, ARatedPlayerGetsTheSuccessPanelAtLevelFive) {
    prefs().set(keys::israted, 1);
    start_level(5);
    enter(finish_zone(5));
    wait(2.1);
    EXPECT_FALSE(gm->ratepanel->active_self());
    EXPECT_TRUE(gm->successpanel->active_self());
}

TEST_F(Outcome, ATutorialZoneShowsTheSecondGearHintOnly) {
    start_level(0);
    gear->child(10)->set_active(true);
    gear->child(11)->set_active(false);
    enter(tutorial_zone(0));
    EXPECT_TRUE(gear->child(11)->active_self());
    EXPECT_FALSE(gear->child(10)->active_self());
    wait(2.5);
    EXPECT_FALSE(gm->successpanel->active_self());
    EXPECT_TRUE(car->active_self());
}

TEST_F(Outcome, RemembersWhereTheCarWasAboutASecondAgoButNotWhileATouchShows) {
    start_level(0);
    EXPECT_EQ(failure->pos, glm::vec3(0.0f, 0.6f, 0.0f));
    wait(2.5);
    EXPECT_LT(glm::distance(failure->pos, car->transform().position()), 0.05f);

    touch(obstacle(0));
    const glm::vec3 saved = failure->pos;
    car->transform().set_position({0.0f, 0.6f, 9.0f});
    wait(1.5);
    EXPECT_EQ(failure->pos, saved);
}

// Both revives put the car back at the pose saved a moment before the crash and let it drive.
TEST_F(Outcome, ARevivePutsTheCarBackWhereItWasSaved) {
    for (const bool paid : {false, true}) {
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
        EXPECT_TRUE(car->active_self());
        EXPECT_TRUE(gm->revivepanel->active_self());
        if (paid) {
            failure->onclickrevivecones();
            EXPECT_EQ(prefs().get(keys::cones), 0);
        } else {
            failure->onclickrevive();
            EXPECT_EQ(prefs().get(keys::cones), 200);
        }
        EXPECT_LT(glm::distance(car->transform().position(), saved), 0.01f) << paid;
        EXPECT_FALSE(gm->revivepanel->active_self());
        EXPECT_FALSE(gm->failedpanel->active_self());
        EXPECT_TRUE(failure->enabled());
        EXPECT_TRUE(lm->enabled());
        EXPECT_FALSE(body().is_kinematic());
        failure->set_enabled(false);
        lm->set_enabled(false);
    }
}

// A resumed pause switches the outcome component's frame step off for the rest of the
// attempt; the revive still needs where the car was a moment before a crash.
TEST_F(Outcome, KeepsRememberingThePoseWhileDisabledAfterAResume) {
    start_level(0);
    wait(1.5);
    failure->set_enabled(false);
    car->transform().set_position({0.0f, 0.6f, 5.0f});
    wait(1.2);
    EXPECT_NEAR(failure->pos.z, 5.0f, 0.1f);
    touch(obstacle(0));
    const glm::vec3 saved = failure->pos;
    car->transform().set_position({0.0f, 0.6f, 9.0f});
    wait(1.5);
    EXPECT_EQ(failure->pos, saved);
}
}  // namespace
