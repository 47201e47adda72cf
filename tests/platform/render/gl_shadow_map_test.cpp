#include "platform/render/gl_shadow_map.hpp"

#include <gtest/gtest.h>

namespace {

// A scaled view's map keeps the full map's texels per pixel of a 1280-wide view, within half
// the full map and the full map.
TEST(GlShadowMap, ResolutionFollowsTheScaledViewsWidth) {
    struct Case {
        glm::ivec2 view;
        int expected;
    };
    for (const Case& c : {Case{{1280, 720}, 768}, Case{{960, 540}, 576}, Case{{1024, 576}, 615},
                          Case{{640, 360}, 384}, Case{{480, 270}, 384}, Case{{1, 1}, 384},
                          Case{{1920, 1080}, 768}}) {
        EXPECT_EQ(engine::GlShadowMap::resolution_for(c.view), c.expected)
            << c.view.x << "x" << c.view.y;
    }
}

}  // namespace
