#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The readout finds room between the controls: the top middle when it is free, else the
// next free place down; controls everywhere leave it in the top-left corner.
TEST(FrameTimeOverlay, KeepsClearOfTheControls) {
    using engine::UiRect;
    const glm::vec2 screen{480.0f, 320.0f};  // em 12: a box of 228 x 19.2
    const UiRect top_middle = engine::FrameTimeOverlay::place(screen, {});
    EXPECT_FLOAT_EQ(top_middle.min.x, 126.0f);
    EXPECT_FLOAT_EQ(top_middle.max.y, 314.0f);
    const UiRect pause{{200.0f, 280.0f}, {280.0f, 320.0f}};
    const UiRect gas{{380.0f, 0.0f}, {480.0f, 150.0f}};
    const std::vector<UiRect> controls{pause, gas};
    const UiRect r = engine::FrameTimeOverlay::place(screen, controls);
    for (const UiRect& c : controls) {
        EXPECT_TRUE(r.max.x <= c.min.x || r.min.x >= c.max.x || r.max.y <= c.min.y ||
                    r.min.y >= c.max.y)
            << "overlaps a control";
    }
    EXPECT_GT(r.min.y, 150.0f) << "as high up as there is room";
    const std::vector<UiRect> everywhere{{{0.0f, 0.0f}, screen}};
    const UiRect corner = engine::FrameTimeOverlay::place(screen, everywhere);
    EXPECT_FLOAT_EQ(corner.min.x, 6.0f);
    EXPECT_FLOAT_EQ(corner.max.y, 314.0f);
}

}  // namespace
