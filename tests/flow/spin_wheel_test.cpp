/*
 * Runs the wheel in its scene and checks when a free spin starts, by setting the stored day and
 * the calendar by hand. The fixture loads the scene, then a test sets the day numbers, calls Spin
 * and reads the wheel, the preferences and the GetFreeTurn flag. Only a later day than the stored
 * one makes a free spin due: 20001 after 20000, but not 19990 after 20001.
 */
#include <gtest/gtest.h>

#include "../scenes/game_scene_fixture.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/pref_keys.hpp"
#include "flow/spin_wheel.hpp"
#include "platform/prefs/pref_store.hpp"

namespace {

// The mini-game with the player's calendar set by hand.
class MiniGame : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        app.load_scene(2);
        app.run_headless_frames(2);
        // A fatal failure here keeps the test body from running, where wheel() would dereference
        // null.
        ASSERT_NE(SpinWheel::newinstance, nullptr);
    }
    SpinWheel& wheel() { return *SpinWheel::newinstance; }
    // The cast drops any part of a frame, so two extra frames carry the wheel past the end of its
    // spin.
    void spin_out() { app.run_headless_frames(static_cast<int>(wheel().spinTime * 60.0f) + 2); }
};

struct DayRow {
    const char* name;
    int stored;  // day of the last free spin
    int today;
    bool due;
};

class DailySpin : public MiniGame, public ::testing::WithParamInterface<DayRow> {};

TEST_P(DailySpin, ComesWithANewCalendarDayOnly) {
    const DayRow& row = GetParam();
    app.prefs().set(keys::wheelday, row.stored);
    app.calendar().set_today(row.today);
    wheel().Spin();
    EXPECT_EQ(wheel().spinning(), row.due);
    // A spin refused leaves the stored day alone, so a clock set back cannot lower it.
    EXPECT_EQ(app.prefs().get(keys::wheelday), row.due ? row.today : row.stored);
    EXPECT_EQ(static_cast<bool>(GetFreeTurn::IsGetFreeTurn), !row.due);
}

INSTANTIATE_TEST_SUITE_P(Days, DailySpin,
                         ::testing::Values(DayRow{"NeverSpun", 0, 20000, true},
                                           DayRow{"SameDay", 20000, 20000, false},
                                           DayRow{"NextDay", 20000, 20001, true},
                                           DayRow{"ClockSetBack", 20001, 19990, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGame, TheNextDaysSpinFollowsTheCalendarNotTheWaitingTime) {
    app.calendar().set_today(20000);
    wheel().Spin();
    spin_out();
    app.prefs().set(keys::wheelturns, 0);
    // The spin has run out but the calendar still says 20000, so waiting alone earns nothing.
    EXPECT_FALSE(SpinWheel::free_spin_due());
    app.calendar().set_today(20001);
    EXPECT_TRUE(SpinWheel::free_spin_due());
    wheel().Spin();
    EXPECT_TRUE(wheel().spinning());
    EXPECT_EQ(app.prefs().get(keys::wheelday), 20001);
}

}  // namespace
