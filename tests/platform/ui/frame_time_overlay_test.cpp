/*
 * Checks the line of text the overlay makes from recorded frames, averaged over a quarter second.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/frame_time_overlay.hpp"

namespace {

TEST(FrameTimeOverlay, AveragesWhatTheFramesCostOverAQuarterSecond) {
    engine::FrameTimeOverlay overlay;
    overlay.record(0.02f, 30, 1.0f);
    EXPECT_TRUE(overlay.text().empty()) << "nothing to show before the first quarter second";
    // Thirteen frames now last 0.26 s: 0.26 / 13 is 20 ms, (30 + 120) / 13 is 11.5 draws, shown as
    // 11, and (1 + 24) / 13 is 1.9 ms.
    for (int i = 0; i < 12; ++i) overlay.record(i % 2 == 0 ? 0.01f : 0.03f, 10, 2.0f);
    EXPECT_EQ(std::string(overlay.text()), "50 fps  20.0 ms  11 draws  physics 1.9 ms");

    // A new quarter second starts from nothing.
    for (int i = 0; i < 11; ++i) overlay.record(0.025f, 40, 0.5f);
    EXPECT_EQ(std::string(overlay.text()), "40 fps  25.0 ms  40 draws  physics 0.5 ms");
}

}  // namespace
