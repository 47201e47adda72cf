#include <gtest/gtest.h>

#include "platform/app/frame_clock.hpp"

namespace {

using engine::FrameClock;

struct PaceCase {
    int target;
    int vsync;
    double elapsed;
    double wait;
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

INSTANTIATE_TEST_SUITE_P(
    Table, FramePacing,
    ::testing::Values(
        // No vsync, no target: as fast as frames come.
        PaceCase{-1, 0, 0.002, 0.0},
        // No vsync, 30 per second: a 10 ms frame waits out the rest of 33 ms.
        PaceCase{30, 0, 0.010, 1.0 / 30 - 0.010}, PaceCase{30, 0, 0.050, 0.0},
        // Vsync: the target is ignored; a swap that blocked for the display needs nothing
        // more, one that came back at once (no display to wait for) is held to 60 Hz.
        PaceCase{30, 1, 0.0165, 0.0}, PaceCase{-1, 1, 0.004, 1.0 / 60 - 0.004},
        PaceCase{-1, 2, 0.004, 2.0 / 60 - 0.004}));

TEST_P(FramePacing, WaitsOnlyWhatTheRequestsAskFor) {
    const PaceCase& c = GetParam();
    EXPECT_NEAR(FrameClock::wait_for(c.elapsed, c.target, c.vsync), c.wait, 1e-9);
}

TEST(FrameClock, AStallNeverJumpsTheGameFurtherThanAStep) {
    FrameClock clock;
    EXPECT_GE(clock.tick(), 0.0f);
    EXPECT_LE(clock.tick(), FrameClock::max_frame_seconds);
}

}  // namespace
