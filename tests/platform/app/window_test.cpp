#include "platform/app/window.hpp"

#include "platform/app/page_resolution.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../app/window_test_display.hpp"

namespace {

// Exit codes of the child: 0 as promised, 3 not called once, 4 called without video or
// with a context already made.
int open_with_a_video_up_step() {
    engine::WindowConfig config;
    config.width = 16;
    config.height = 16;
    config.hidden = true;
    int calls = 0;
    bool in_order = true;
    std::string error;
    auto window = engine::Window::open(config, error, [&] {
        ++calls;
        in_order =
            in_order && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() == nullptr;
    });
    if (!window) return 2;
    if (calls != 1) return 3;
    return in_order ? 0 : 4;
}

// The renderer starts its painting threads there, so they run while the GL driver loads.
TEST(Window, RunsTheVideoUpStepOnceBeforeTheContextIsMade) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the window: " << why;
    const int rc = run_in_child(open_with_a_video_up_step);
    ASSERT_NE(rc, 2) << "no window";
    EXPECT_EQ(rc, 0) << (rc == 3 ? "not run exactly once" : "run too early or too late");
}

// Exit codes: 0 as promised, 5 the kept place not used, 6 a place off every display used.
int open_where_it_was_left() {
    engine::WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.position = glm::ivec2(50, 60);
    std::string error;
    auto window = engine::Window::open(config, error);
    if (!window) return 2;
    if (window->position() != glm::ivec2(50, 60)) return 5;
    window.reset();
    // A monitor unplugged since: the window comes up centred where it can be seen.
    config.position = glm::ivec2(-30000, 99000);
    window = engine::Window::open(config, error);
    if (!window) return 2;
    return window->position() == config.position ? 6 : 0;
}

TEST(Window, OpensWhereItWasLeftWhileThatIsOnADisplay) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the window: " << why;
    const int rc = run_in_child(open_where_it_was_left);
    ASSERT_NE(rc, 2) << "no window";
    EXPECT_EQ(rc, 0) << (rc == 5 ? "not at the kept place" : "off the displays");
}

}  // namespace

namespace {

struct PageCase {
    double width, height, pixel_ratio;
    int pixels_x, pixels_y;
    double cap = engine::PageResolution::max_ratio;
};

class PagePixels : public ::testing::TestWithParam<PageCase> {};

TEST_P(PagePixels, FollowThePixelRatioWithinTheCaps) {
    const PageCase& c = GetParam();
    EXPECT_EQ(engine::Window::page_pixels({c.width, c.height}, c.pixel_ratio, c.cap),
              glm::ivec2(c.pixels_x, c.pixels_y));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PagePixels,
    ::testing::Values(PageCase{1280, 720, 1.0, 1280, 720},    // a desktop browser
                      PageCase{1280, 720, 1.5, 1920, 1080},   // a laptop at 150 %
                      PageCase{844, 390, 3.0, 1688, 780},     // a phone: 3x capped at 2x
                      PageCase{1366, 1024, 2.0, 1663, 1247},  // a tablet: the pixel budget
                      PageCase{2560, 1440, 1.0, 2560, 1440},  // never below one a unit
                      PageCase{800, 600, 0.5, 800, 600},      // zoomed out: one a unit
                      PageCase{800, 600, std::nan(""), 800, 600},
                      PageCase{0, 600, 1.0, 1, 1},               // a canvas not laid out yet
                      PageCase{844, 390, 3.0, 1266, 585, 1.5},   // a slow phone, stepped down
                      PageCase{844, 390, 3.0, 844, 390, 0.5}));  // never below one a unit

}  // namespace
