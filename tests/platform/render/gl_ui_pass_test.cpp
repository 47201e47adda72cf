#include "platform/render/gl_ui_pass.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"
#include "platform/render/gl_offscreen_target.hpp"

namespace {

// Exit codes of the child: 0 untouched, 4 no program, 5 a pixel changed.
int start_a_pass_over_a_cleared_frame() {
    engine::WindowConfig config;
    config.width = 32;
    config.height = 32;
    config.hidden = true;
    std::string error;
    auto window = engine::Window::open(config, error);
    if (!window) return 2;
    engine::GlOffscreenTarget target;
    if (!target.create({32, 32}, error)) return 2;
    target.bind();
    glViewport(0, 0, 32, 32);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<std::uint8_t> before(32 * 32 * 4), after(32 * 32 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, before.data());
    engine::GlProgramCache programs;
    engine::GlUiPass pass;
    if (!pass.init(programs, error)) return 4;
    glFinish();
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
    return before == after ? 0 : 5;
}

// Starting the pass draws, so that the driver compiles its code early; the frame it draws
// over must not show it.
TEST(GlUiPass, StartingLeavesTheFrameAsItWas) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(start_a_pass_over_a_cleared_frame);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 4) << "the UI program did not build";
    EXPECT_EQ(rc, 0) << "starting the pass changed pixels of the frame";
}

}  // namespace
