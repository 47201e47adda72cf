/*
 * Checks the cars on show behind the main menu by running the game scene a set number of frames
 * and comparing yaw angles before and after. Each test first calls ontutplay and lets frames pass,
 * then reads the cars through the menu's Showroom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driving/change_car.hpp"
#include "game_scene_fixture.hpp"
#include "platform/scene/scene_object.hpp"
#include "presentation/menus/showroom.hpp"

namespace {

class ShowroomTest : public GameSceneFixture {
protected:
    Showroom& room() { return *gm().MainMenu->get_component<Showroom>(); }
    float yaw(int car) {
        return room().cars[static_cast<std::size_t>(car)]->transform().local_euler_angles().y;
    }
    // Turned from `from` to `to` the short way round, in degrees.
    static float turned(float from, float to) { return std::remainder(to - from, 360.0f); }
    void expect_only_shown(int car) {
        for (std::size_t i = 0; i < room().cars.size(); ++i) {
            EXPECT_EQ(room().cars[i]->active_self(), static_cast<int>(i) == car) << "car " << i;
        }
    }
};

TEST_F(ShowroomTest, TheCarInUseTurnsBehindTheMainMenu) {
    gm().ontutplay();
    app.run_headless_frames(2);
    // Stops the test before yaw and the checks below index into the list.
    ASSERT_EQ(room().cars.size(), 3u);
    expect_only_shown(0);
    const float before = yaw(0);
    app.run_headless_frames(30);
    // Thirty frames at 60 a second are half a second of turning.
    EXPECT_NEAR(turned(before, yaw(0)), room().YSpeed * 0.5f, 1.0f);
}

TEST_F(ShowroomTest, AnotherCarChosenTakesTheStandWhereTheLastOneWas) {
    gm().ontutplay();
    app.run_headless_frames(20);
    ChangeCar::_instance->CarChange(2);
    app.run_headless_frames(1);
    expect_only_shown(2);
    // The hidden car keeps its last yaw, so the new one should be a single frame's turn past it.
    EXPECT_NEAR(turned(yaw(0), yaw(2)), room().YSpeed / 60.0f, 0.5f);
}

TEST_F(ShowroomTest, NothingTurnsWhileTheMenuIsAway) {
    gm().ontutplay();
    app.run_headless_frames(2);
    gm().Play();
    app.run_headless_frames(2);
    ASSERT_FALSE(gm().MainMenu->active_self());
    const float before = yaw(0);
    app.run_headless_frames(30);
    EXPECT_FLOAT_EQ(yaw(0), before);
}

}  // namespace
