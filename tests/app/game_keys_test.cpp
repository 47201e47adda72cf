#include <gtest/gtest.h>

#include "app/game_keys.hpp"
#include "driving/failure.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "scenes/register_scenes.hpp"

namespace {

// Escape and a lost focus as a player meets them in the game scene.
class GameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app.log().set_echo(false);
        register_scenes(app);
        app.load_scene(0);
        app.run_headless_frames(3);
        gm = Gamemng::newinstance;
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        app.shutdown();
        engine::ClassFieldBase::reset_all();
    }
    void start_level() {
        gm->ontutplay();
        gm->Play();
        app.run_headless_frames(2);
        gm->onlevelclick(0);
        app.run_headless_frames(200);
        ASSERT_TRUE(gm->driving());
    }

    engine::Application app{7, true};
    Gamemng* gm = nullptr;
};

TEST_F(GameKeys, EscapePausesADriveAndResumesIt) {
    start_level();
    game_back_key();
    EXPECT_TRUE(gm->pausepanel->active_self());
    game_back_key();
    EXPECT_FALSE(gm->pausepanel->active_self());
    EXPECT_TRUE(gm->driving());
}

TEST_F(GameKeys, LosingTheFocusPausesOnlyADrive) {
    game_focus_lost();
    EXPECT_FALSE(gm->pausepanel->active_self()) << "in the main menu";
    start_level();
    game_focus_lost();
    EXPECT_TRUE(gm->pausepanel->active_self());
    game_focus_lost();
    EXPECT_TRUE(gm->pausepanel->active_self()) << "a second loss changes nothing";
}

TEST_F(GameKeys, NeitherPausesUnderAResultPanel) {
    start_level();
    Failure::newinstance->onfailnew();
    app.run_headless_frames(5);
    ASSERT_TRUE(gm->failedpanel->active_self());
    game_back_key();
    game_focus_lost();
    EXPECT_FALSE(gm->pausepanel->active_self());
}

}  // namespace
