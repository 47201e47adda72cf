#include "platform/app/tilt_sensor.hpp"

#include <gtest/gtest.h>

#include "platform/vehicle/tilt_steering.hpp"

namespace {

struct TurnCase {
    int angle;  // the screen's turn from the device's natural way up
    glm::vec3 device;
    float steer;  // what the game steers with that reading
};

class ScreenGravity : public ::testing::TestWithParam<TurnCase> {};

// A phone held as a landscape game is, rolled right by 35 degrees (a full right steer),
// reads gravity along its own axes; the screen's way up decides which of them is "up".
TEST_P(ScreenGravity, SteersAsTheScreenIsHeld) {
    const TurnCase& c = GetParam();
    const glm::vec3 screen = engine::TiltSensor::screen_gravity(c.device, c.angle);
    EXPECT_NEAR(engine::TiltSteering::from_gravity(screen), c.steer, 1e-3f);
}

constexpr float up = 8.036f;    // 9.81 cos 35
constexpr float side = 5.627f;  // 9.81 sin 35

INSTANTIATE_TEST_SUITE_P(
    Turns, ScreenGravity,
    ::testing::Values(TurnCase{0, {-side, up, 0.0f}, 1.0f},     // portrait, rolled right
                      TurnCase{0, {side, up, 0.0f}, -1.0f},     // portrait, rolled left
                      TurnCase{90, {up, side, 0.0f}, 1.0f},     // landscape, top to the left
                      TurnCase{-90, {-up, -side, 0.0f}, 1.0f},  // landscape, top to the right
                      TurnCase{270, {-up, -side, 0.0f}, 1.0f},
                      TurnCase{90, {9.81f, 0.0f, 0.0f}, 0.0f},  // landscape, level
                      TurnCase{180, {0.0f, -9.81f, 0.0f}, 0.0f}));

}  // namespace
