/*
 * Drives the level selection with presses, moves, releases and wheel steps, and checks its locks,
 * clipping and scrolling. Each test starts with the grid open and levels 0 to 2 unlocked. Input
 * goes through one router into the scene, and the results are read back from the scroll bar's
 * value, the buttons' screen rectangles and the lock components.
 */
#include <gtest/gtest.h>

#include "../scenes/game_scene_fixture.hpp"
#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "platform/app/input_router.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "presentation/menus/levellock.hpp"

namespace {

// The level selection of the real game, touched through the window's input at 1920x1080.
class LevelGrid : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The value is the highest open index, not a count: 2 opens levels 0, 1 and 2. It is
        // stored before Play so that the grid opens with it.
        app.prefs().set(keys::levelsunlocked, 2);
        gm().Play();
        app.run_headless_frames(2);
    }
    engine::SceneObject& level(int i) { return *gm().levelselection->child(i); }
    glm::vec2 centre(int i) { return engine::UiHitTest::screen_rect(level(i), screen).center(); }
    // False for a locked button as well as a clipped one, so a test about clipping has to unlock
    // the level first.
    bool reaches(int i) {
        return engine::UiHitTest::button_at(*app.scene(), screen, centre(i)) ==
               level(i).get_component<engine::Button>();
    }
    // 0 is the top of the grid and 1 its end.
    float scroll() { return gm().scrollbars->get_component<engine::ScrollBar>()->value; }
    void tap(glm::vec2 at) {
        input.press(-1, at, app.scene(), screen);
        input.release(-1, at, app.scene(), screen);
    }

    const glm::vec2 screen{1920.0f, 1080.0f};
    engine::InputRouter input;
};

TEST_F(LevelGrid, LockedLevelsShowAPadlockOverADimmedNumber) {
    for (const int i : {0, 2, 3, 79}) {
        const bool locked = i > 2;
        const auto* lock = level(i).get_component<Levellock>();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->padlock->active_self(), locked) << i;
        EXPECT_EQ(lock->number->get_component<engine::TextLabel>()->color.a < 0.5f, locked) << i;
    }
}

TEST_F(LevelGrid, ATapOnALockedLevelShakesItWithABuzzAndStartsNothing) {
    auto* rect = level(5).get_component<engine::RectTransform>();
    const float rest = rect->anchored_position.x;
    tap(centre(5));
    EXPECT_TRUE(level(5).get_component<Levellock>()->shaking);
    EXPECT_TRUE(level(5).get_component<engine::AudioSource>()->is_playing());
    app.run_headless_frames(5);
    EXPECT_GT(std::abs(rect->anchored_position.x - rest), 2.0f) << "moving sideways";
    // 35 frames after the tap, a little over half a second, the shake has to be over.
    app.run_headless_frames(30);
    EXPECT_FALSE(level(5).get_component<Levellock>()->shaking);
    EXPECT_FLOAT_EQ(rect->anchored_position.x, rest) << "back where it rests";
    EXPECT_TRUE(gm().LevelSelection->active_self());
    EXPECT_FALSE(level(0).get_component<Levellock>()->shaking) << "an open level never shakes";
}

TEST_F(LevelGrid, RowsBelowTheViewportAreClippedAwayUntilScrolledTo) {
    // With 79 stored all 80 levels are open, so only clipping can keep a tap from level 79.
    app.prefs().set(keys::levelsunlocked, 79);
    gm().levelgridrefresh();
    EXPECT_TRUE(reaches(0));
    EXPECT_FALSE(reaches(79)) << "below the viewport, under the screen's bottom edge";
    // Kept from before the scroll: the wheel must stay over the viewport, and level 0 moves out of
    // it.
    const glm::vec2 over = centre(0);
    // One step scrolls 150 of the 420 hidden, so 20 steps ask for 3000 and the value stops at 1.
    // The single step back below then gives 1 - 150/420, about 0.64.
    for (int i = 0; i < 20; ++i) input.wheel(-1.0f, over, app.scene(), screen);
    EXPECT_FLOAT_EQ(scroll(), 1.0f) << "held at the end";
    EXPECT_TRUE(reaches(79));
    EXPECT_FALSE(reaches(0));
    input.wheel(1.0f, over, app.scene(), screen);
    EXPECT_GT(scroll(), 0.0f);
    EXPECT_LT(scroll(), 1.0f);
}

TEST_F(LevelGrid, DraggingTheGridScrollsItWithoutOpeningTheLevelItBeganOn) {
    const glm::vec2 start = centre(0);
    input.press(-1, start, app.scene(), screen);
    input.move(-1, start + glm::vec2(0.0f, 5.0f), app.scene(), screen);
    EXPECT_FLOAT_EQ(scroll(), 0.0f) << "a wobble is still a tap";
    // The distance counts from the press, wobble included: 210/420 is 0.5, while 205/420 would be
    // 0.488 and miss the tolerance.
    input.move(-1, start + glm::vec2(0.0f, 210.0f), app.scene(), screen);
    EXPECT_NEAR(scroll(), 0.5f, 0.01f) << "half of the 420 rows hidden below";
    input.release(-1, start + glm::vec2(0.0f, 210.0f), app.scene(), screen);
    EXPECT_TRUE(gm().LevelSelection->active_self()) << "no level started";
    EXPECT_FALSE(level(0).get_component<engine::Button>()->pressed);

    const glm::vec2 between = (centre(20) + centre(21)) * 0.5f;
    input.press(-1, between, app.scene(), screen);
    input.move(-1, between - glm::vec2(0.0f, 210.0f), app.scene(), screen);
    input.release(-1, between - glm::vec2(0.0f, 210.0f), app.scene(), screen);
    EXPECT_NEAR(scroll(), 0.0f, 0.01f) << "a drag between two buttons, back to the top";
}

TEST_F(LevelGrid, TheScrollBarMovesTheGridAndAWheelOverItScrollsToo) {
    const engine::UiRect bar = engine::UiHitTest::screen_rect(*gm().scrollbars, screen);
    const float top = centre(0).y;
    // y grows upwards, so this point is just inside the bar's lower end.
    input.press(-1, {bar.center().x, bar.min.y + 1.0f}, app.scene(), screen);
    input.release(-1, {bar.center().x, bar.min.y + 1.0f}, app.scene(), screen);
    EXPECT_FLOAT_EQ(scroll(), 1.0f);
    app.run_headless_frames(1);
    EXPECT_NEAR(centre(0).y - top, 420.0f, 0.5f) << "the grid followed its bar";
    input.wheel(2.0f, bar.center(), app.scene(), screen);
    EXPECT_NEAR(scroll(), 1.0f - 300.0f / 420.0f, 0.01f);
}

}  // namespace
