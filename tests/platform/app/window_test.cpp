#include "platform/app/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
