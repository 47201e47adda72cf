#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/log.hpp"
#include "platform/render/gl_renderer.hpp"

namespace {

struct ScaleCase {
    int width, height;
    bool software;   // the driver draws on the CPU
    float set;       // the player's setting; 0: auto
    float expected;  // what the 3D view is drawn at
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.software ? " software" : " card") << " set " << c.set;
}

class RenderScale : public ::testing::TestWithParam<ScaleCase> {};

// Auto is full size on a graphics card, and on a software rasteriser up to 1280 x 720,
// falling above with the window's pixels to half the window's size; a chosen scale holds
// at any size, within its bounds.
TEST_P(RenderScale, FollowsTheSettingTheWindowAndTheDriver) {
    const ScaleCase& c = GetParam();
    const glm::ivec2 size{c.width, c.height};
    if (c.set <= 0.0f) {
        EXPECT_NEAR(engine::GlRenderer::auto_render_scale(size, c.software), c.expected, 1e-3f);
        return;
    }
    engine::Log log;
    engine::GlRenderer renderer(log);
    renderer.set_render_scale(c.set);
    EXPECT_NEAR(renderer.render_scale(size), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderScale,
                         ::testing::Values(ScaleCase{800, 600, true, 0.0f, 1.0f},
                                           ScaleCase{1280, 720, true, 0.0f, 1.0f},
                                           ScaleCase{1600, 900, true, 0.0f, 0.64f},
                                           ScaleCase{1920, 1080, true, 0.0f, 0.5f},
                                           ScaleCase{7680, 4320, true, 0.0f, 0.5f},
                                           ScaleCase{3840, 2160, false, 0.0f, 1.0f},
                                           ScaleCase{1920, 1080, true, 1.0f, 1.0f},
                                           ScaleCase{640, 360, false, 0.75f, 0.75f},
                                           ScaleCase{1920, 1080, true, 0.1f, 0.25f}));

struct DriverCase {
    const char* name;
    bool software;
};

TEST(RenderScale, KnowsTheSoftwareRasterisers) {
    for (const DriverCase& c :
         {DriverCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, DriverCase{"softpipe", true},
          DriverCase{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device))", true},
          DriverCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          DriverCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
          DriverCase{"AMD Radeon RX 6600 (radeonsi, navi23)", false}}) {
        EXPECT_EQ(engine::GlRenderer::software_rasteriser(c.name), c.software) << c.name;
    }
}

}  // namespace
