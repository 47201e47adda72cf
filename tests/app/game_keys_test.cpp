/*
 * Runs the game scene headless, calls the back-key and focus-lost handlers directly and reads the
 * pause panel's own active flag. During a drive the back key toggles the pause, while a lost focus
 * only sets it. Under the failed panel neither opens it.
 */
#include <gtest/gtest.h>

#include "../scenes/game_scene_fixture.hpp"
#include "app/game_keys.hpp"
#include "driving/failure.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"

namespace {

// Escape and a lost focus as a player meets them in the game scene.
class GameKeys : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Read only after the base SetUp, which has to leave a live Gamemng behind.
        gm = Gamemng::newinstance;
        ASSERT_NE(gm, nullptr);
    }
    // Goes through the menu calls to level 0 and runs 200 frames before checking for a drive. A
    // failed assertion here ends only this helper, not the calling test.
    void start_level() {
        gm->ontutplay();
        gm->Play();
        app.run_headless_frames(2);
        gm->onlevelclick(0);
        app.run_headless_frames(200);
        ASSERT_TRUE(gm->driving());
    }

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
    // Without this the check below could pass just because no drive was running.
    ASSERT_TRUE(gm->failedpanel->active_self());
    game_back_key();
    game_focus_lost();
    EXPECT_FALSE(gm->pausepanel->active_self());
}

}  // namespace
