#include "platform/app/page_resolution.hpp"

#include <gtest/gtest.h>

namespace {

using engine::PageResolution;

// `frames` frames, `slow` of them at 50 ms and the rest at 60 a second; whether the cap fell.
bool feed(PageResolution& r, int frames, int slow) {
    bool fell = false;
    for (int i = 0; i < frames; ++i) fell = r.record(i < slow ? 0.05f : 1.0f / 60.0f) || fell;
    return fell;
}

TEST(PageResolution, ASlowSecondStepsDownToOnePixelAUnitAndStaysThere) {
    PageResolution r;
    EXPECT_EQ(r.ratio_cap(), 2.0);
    EXPECT_FALSE(feed(r, PageResolution::frames - 1, PageResolution::frames));  // not yet a window
    EXPECT_TRUE(feed(r, 1, 1));
    EXPECT_EQ(r.ratio_cap(), 1.5);
    EXPECT_TRUE(feed(r, PageResolution::frames, PageResolution::frames));
    EXPECT_EQ(r.ratio_cap(), 1.0);
    EXPECT_FALSE(feed(r, 3 * PageResolution::frames, 3 * PageResolution::frames));
    EXPECT_EQ(r.ratio_cap(), 1.0);
}

TEST(PageResolution, AFewLongFramesAmongFastOnesChangeNothing) {
    PageResolution r;
    // A tab back from the background, a level loading: under half the window is slow.
    EXPECT_FALSE(feed(r, 4 * PageResolution::frames, PageResolution::frames / 2 - 1));
    EXPECT_EQ(r.ratio_cap(), 2.0);
}

}  // namespace
