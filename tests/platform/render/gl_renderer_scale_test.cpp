#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/render/gl_renderer.hpp"

namespace {

struct ScaleCase {
    int width, height;
    float set;       // the player's setting; 0: auto
    float expected;  // what the 3D view is drawn at
};

class RenderScale : public ::testing::TestWithParam<ScaleCase> {};

// Auto keeps the 3D view full size up to 1280 x 720 and about that many pixels above, never
// under half the window; a chosen scale holds at any size, within its bounds.
TEST_P(RenderScale, FollowsTheSettingAndTheWindow) {
    const ScaleCase& c = GetParam();
    engine::Log log;
    engine::GlRenderer renderer(log);
    renderer.set_render_scale(c.set);
    EXPECT_NEAR(renderer.render_scale({c.width, c.height}), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderScale,
    ::testing::Values(ScaleCase{800, 600, 0.0f, 1.0f}, ScaleCase{1280, 720, 0.0f, 1.0f},
                      ScaleCase{1920, 1080, 0.0f, 2.0f / 3.0f}, ScaleCase{2560, 1440, 0.0f, 0.5f},
                      ScaleCase{7680, 4320, 0.0f, 0.5f}, ScaleCase{1920, 1080, 1.0f, 1.0f},
                      ScaleCase{640, 360, 0.75f, 0.75f}, ScaleCase{1920, 1080, 0.1f, 0.25f}));

}  // namespace
