/*
 * Checks the pure functions that turn a roll into steering between -1 and 1, whether it comes from
 * gravity, the mouse position or a gyro rate. Positive means clockwise and to the right. Gyro
 * input goes through two steps: roll_from_gyro() carries the angle from call to call, and
 * from_roll() turns that angle into steering.
 */
#include "platform/vehicle/tilt_steering.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::TiltSteering;

// Upright and rolled clockwise by `degrees`, as an accelerometer reads it at rest.
glm::vec3 rolled(float degrees, float g = 9.81f) {
    // Gravity shows as (0, g) when upright and moves towards -x as the roll grows: at 90 degrees
    // it is (-g, 0).
    const float r = glm::radians(degrees);
    return {-std::sin(r) * g, std::cos(r) * g, 0.0f};
}

struct RollCase {
    float degrees;
    float steer;
};

class GravitySteer : public ::testing::TestWithParam<RollCase> {};

TEST_P(GravitySteer, FollowsTheRoll) {
    EXPECT_NEAR(TiltSteering::from_gravity(rolled(GetParam().degrees)), GetParam().steer, 1e-3f);
}

// The values fit a straight ramp from 3 to 35 degrees: 19 gives (19 - 3) / 32 = 0.5, and 2.5 lies
// in the dead zone. The -170 case checks that a nearly upside-down device stays at full lock and
// does not fold back towards zero.
INSTANTIATE_TEST_SUITE_P(Rolls, GravitySteer,
                         ::testing::Values(RollCase{0.0f, 0.0f}, RollCase{2.5f, 0.0f},
                                           RollCase{-2.5f, 0.0f}, RollCase{19.0f, 0.5f},
                                           RollCase{-19.0f, -0.5f}, RollCase{35.0f, 1.0f},
                                           RollCase{80.0f, 1.0f}, RollCase{-170.0f, -1.0f}));

TEST(TiltSteering, AFlatOrBrokenReadingSteersStraight) {
    // Lying flat, nearly all gravity is on z, and the 0.5 left in x and y is too little to read a
    // roll from.
    EXPECT_EQ(TiltSteering::from_gravity({0.5f, 0.5f, 9.8f}), 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TiltSteering::from_gravity({nan, 9.8f, 0.0f}), 0.0f);
    // Tilted towards the player, the roll still reads from what gravity is left on screen.
    EXPECT_NEAR(TiltSteering::from_gravity(rolled(35.0f, 4.0f) + glm::vec3(0, 0, 8.9f)), 1.0f,
                1e-3f);
}

struct MouseCase {
    float x;
    float steer;
};

class MouseSteer : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseSteer, FollowsTheHorizontalPosition) {
    EXPECT_NEAR(TiltSteering::from_mouse(GetParam().x * 1280.0f, 1280.0f), GetParam().steer, 1e-3f);
}

// Positions are fractions of the 1280 width. Those outside 0 to 1, as when the pointer leaves the
// window, hold full lock.
INSTANTIATE_TEST_SUITE_P(Positions, MouseSteer,
                         ::testing::Values(MouseCase{0.5f, 0.0f}, MouseCase{0.53f, 0.0f},
                                           MouseCase{0.0f, -1.0f}, MouseCase{1.0f, 1.0f},
                                           MouseCase{0.77f, 0.5f}, MouseCase{0.23f, -0.5f},
                                           MouseCase{-0.2f, -1.0f}, MouseCase{1.3f, 1.0f}));

TEST(TiltSteering, AWindowWithNoWidthSteersStraight) {
    EXPECT_EQ(TiltSteering::from_mouse(10.0f, 0.0f), 0.0f);
}

TEST(TiltSteering, AGyroRollTurnsAndDriftsBack) {
    // Rolling clockwise is a negative rate about the axis toward the player.
    float roll = TiltSteering::roll_from_gyro(0.0f, -glm::radians(200.0f), 0.1f);
    // 200 degrees a second for 0.1 s makes 20, less 2 of drift back towards zero within the same
    // step.
    EXPECT_NEAR(roll, 18.0f, 1e-3f);
    EXPECT_NEAR(TiltSteering::from_roll(roll), 15.0f / 32.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) roll = TiltSteering::roll_from_gyro(roll, 0.0f, 1.0f / 60.0f);
    // The drift has to land on zero exactly and stay there, not swing past it or creep up to it.
    EXPECT_EQ(roll, 0.0f);
    EXPECT_EQ(TiltSteering::roll_from_gyro(0.0f, glm::radians(1e5f), 1.0f), -90.0f);
    // A step of no time changes nothing, neither turn nor drift.
    EXPECT_EQ(TiltSteering::roll_from_gyro(5.0f, 1.0f, 0.0f), 5.0f);
}

TEST(TiltSteering, TheButtonSaysWhatTilts) {
    EXPECT_STREQ(TiltSteering::caption(engine::TiltSource::mouse), "Tilt (mouse)");
    EXPECT_STREQ(TiltSteering::caption(engine::TiltSource::gamepad), "Tilt (gamepad)");
    EXPECT_STREQ(TiltSteering::caption(engine::TiltSource::device), "Tilt (device)");
}

}  // namespace
