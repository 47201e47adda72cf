#include "platform/ui/ui_rasterizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"

namespace {

const glm::ivec2 screen{16, 12};
const glm::vec3 black{0.0f};

// A 4x2 atlas: the left half opaque white, the right half fully transparent grey.
struct Atlas {
    glm::ivec2 size{4, 2};
    std::vector<engine::UiAtlas::Change> painted;
    Atlas() {
        engine::UiAtlas::Change c;
        c.at = {0, 0, 4, 2};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                c.texels.push_back(x < 2 ? 255 : 128);
                c.texels.push_back(x < 2 ? 255 : 0);
            }
        }
        painted.push_back(c);
    }
};
const glm::vec2 white_uv{0.25f, 0.5f};

// A rectangle as the painter lays a panel out: four corners in turn, textured from one point.
std::vector<engine::UiVertex> quad(glm::vec2 lo, glm::vec2 hi, glm::vec4 color, float radius = 0.0f,
                                   glm::vec2 uv = white_uv) {
    const glm::vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<engine::UiVertex> out;
    for (const glm::vec2& u : corner) {
        engine::UiVertex v;
        v.position = glm::mix(lo, hi, u);
        v.uv = uv;
        v.color = color;
        v.local = v.position - (lo + hi) * 0.5f;
        v.half_size = (hi - lo) * 0.5f;
        v.radius = radius;
        out.push_back(v);
    }
    return out;
}

// The picture's pixel at window position (x, y), y up as the list's.
glm::ivec3 pixel(const engine::TextureImage& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

struct Case {
    const char* name;
    std::function<void(engine::UiDrawList&)> build;
    std::uint32_t skip;
    // Pixel by pixel, what the picture must hold.
    std::function<glm::ivec3(int x, int y)> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UiRasterizerDraws : public ::testing::TestWithParam<Case> {};

TEST_P(UiRasterizerDraws, EveryPixelAsTheUiPassWould) {
    const Atlas atlas;
    const engine::UiRasterizer rasterizer(atlas.size, atlas.painted);
    engine::UiDrawList list;
    GetParam().build(list);
    const engine::TextureImage img = rasterizer.draw(list, screen, black, GetParam().skip);
    ASSERT_EQ(img.width, screen.x);
    ASSERT_EQ(img.height, screen.y);
    int wrong = 0;
    for (int y = 0; y < screen.y; ++y) {
        for (int x = 0; x < screen.x; ++x) {
            const glm::ivec3 want = GetParam().expected(x, y);
            const glm::ivec3 got = pixel(img, x, y);
            if (got != want && ++wrong <= 3) {
                ADD_FAILURE() << "at (" << x << ", " << y << ") got " << got.r << " " << got.g
                              << " " << got.b << ", wanted " << want.r << " " << want.g << " "
                              << want.b;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool inside(int x, int y, glm::ivec2 lo, glm::ivec2 hi) {
    return x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UiRasterizerDraws,
    ::testing::Values(
        // Its two triangles share the diagonal; a pixel on it drawn twice would be darker.
        Case{"TranslucentQuadBlendsOnce",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({2, 2}, {14, 10}, {1.0f, 0.0f, 0.0f, 0.5f}));
             },
             0,
             [](int x, int y) {
                 return inside(x, y, {2, 2}, {14, 10}) ? glm::ivec3(128, 0, 0) : glm::ivec3(0);
             }},
        // A pixel whose centre is on a rectangle's top or left edge is its; on the bottom or
        // right edge, the neighbour's there.
        Case{"HalfPixelEdgesCoverByCentres",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({2.5f, 1.5f}, {5.5f, 4.5f}, glm::vec4(1.0f)));
             },
             0,
             [](int x, int y) {
                 return inside(x, y, {2, 2}, {5, 5}) ? glm::ivec3(255) : glm::ivec3(0);
             }},
        Case{"LaterOverEarlier",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({0, 0}, {8, 12}, {0.0f, 0.0f, 1.0f, 1.0f}));
                 l.add_fan({}, quad({4, 0}, {12, 12}, {0.0f, 1.0f, 0.0f, 1.0f}));
             },
             0,
             [](int x, int) {
                 return x < 4    ? glm::ivec3(0, 0, 255)
                        : x < 12 ? glm::ivec3(0, 255, 0)
                                 : glm::ivec3(0);
             }},
        // The backdrop the clear stands for.
        Case{"SkippedIndicesAreNotDrawn",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({0, 0}, {16, 12}, glm::vec4(1.0f)));
                 l.add_fan({}, quad({0, 0}, {4, 4}, {1.0f, 0.0f, 0.0f, 1.0f}));
             },
             6,
             [](int x, int y) {
                 return inside(x, y, {0, 0}, {4, 4}) ? glm::ivec3(255, 0, 0) : glm::ivec3(0);
             }},
        Case{"ClippedToItsMask",
             [](engine::UiDrawList& l) {
                 l.push_clip({3, 3}, {9, 7});
                 l.add_fan({}, quad({0, 0}, {16, 12}, glm::vec4(1.0f)));
                 l.pop_clip();
             },
             0,
             [](int x, int y) {
                 return inside(x, y, {3, 3}, {9, 7}) ? glm::ivec3(255) : glm::ivec3(0);
             }},
        Case{"TexturedFromTheAtlas",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({0, 0}, {8, 12}, glm::vec4(1.0f), 0.0f, {0.875f, 0.5f}));
                 l.add_fan({}, quad({8, 0}, {16, 12}, {1.0f, 1.0f, 0.0f, 1.0f}));
             },
             0, [](int x, int) { return x < 8 ? glm::ivec3(0) : glm::ivec3(255, 255, 0); }},
        // Rounded by 3 px: the corner pixel's centre is outside the arc, the middle is solid.
        Case{"CornersRounded",
             [](engine::UiDrawList& l) {
                 l.add_fan({}, quad({0, 0}, {16, 12}, glm::vec4(1.0f), 3.0f));
             },
             0,
             [](int x, int y) {
                 // Each corner as the bottom-left one: by the distance of a pixel's centre
                 // inside the arc, half a pixel of it covered at the arc itself.
                 const int cx = std::min(x, 15 - x), cy = std::min(y, 11 - y);
                 const int corner[3][3] = {{0, 149, 242}, {149, 255, 255}, {242, 255, 255}};
                 return cx < 3 && cy < 3 ? glm::ivec3(corner[cy][cx]) : glm::ivec3(255);
             }}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(UiRasterizer, DrawsOnlyListsOfTheAtlas) {
    engine::UiDrawList atlas_only;
    atlas_only.add_fan({}, quad({0, 0}, {4, 4}, glm::vec4(1.0f)));
    EXPECT_TRUE(engine::UiRasterizer::can_draw(atlas_only));

    engine::UiDrawList textured = atlas_only;
    textured.add_fan("asphalt", quad({0, 0}, {4, 4}, glm::vec4(1.0f)));
    EXPECT_FALSE(engine::UiRasterizer::can_draw(textured));

    engine::Camera camera;
    engine::UiDrawList with_view = atlas_only;
    with_view.add_view(&camera, {{0, 0}, {4, 4}});
    EXPECT_FALSE(engine::UiRasterizer::can_draw(with_view));

    // Left to GL, which clips what the integer edges could not hold.
    engine::UiDrawList far_off = atlas_only;
    far_off.add_fan({}, quad({0, 0}, {4e7f, 4}, glm::vec4(1.0f)));
    EXPECT_FALSE(engine::UiRasterizer::can_draw(far_off));
    engine::UiDrawList not_a_number = atlas_only;
    not_a_number.add_fan({}, quad({0, 0}, {4, 4}, glm::vec4(1.0f), 0.0f, {NAN, 0.5f}));
    EXPECT_FALSE(engine::UiRasterizer::can_draw(not_a_number));
}

// A sliver whose texture coordinates run far outside the atlas samples its edge texels.
TEST(UiRasterizer, ClampsCoordinatesFarOutsideTheAtlas) {
    const Atlas atlas;
    const engine::UiRasterizer rasterizer(atlas.size, atlas.painted);
    engine::UiDrawList list;
    auto fan = quad({0, 0}, {16, 12}, glm::vec4(1.0f));
    fan[0].uv = {-1e30f, 0.5f};
    fan[3].uv = {-1e30f, 0.5f};
    list.add_fan({}, fan);
    EXPECT_EQ(pixel(rasterizer.draw(list, screen, black), 1, 5), glm::ivec3(255));
}

// A change that reaches past the atlas's edge is cut to it, not written beyond.
TEST(UiRasterizer, KeepsPaintedPlacesInsideTheAtlas) {
    engine::UiAtlas::Change c;
    c.at = {2, 1, 4, 4};
    c.texels.assign(4 * 4 * engine::UiAtlas::bytes_per_texel, 255);
    const std::vector<engine::UiAtlas::Change> painted{c};
    const engine::UiRasterizer rasterizer({4, 2}, painted);
    engine::UiDrawList list;
    // The painted corner of the atlas: texels (2..3, 1).
    list.add_fan({}, quad({0, 0}, {16, 12}, glm::vec4(1.0f), 0.0f, {0.875f, 0.75f}));
    EXPECT_EQ(pixel(rasterizer.draw(list, screen, black), 5, 5), glm::ivec3(255));
}

}  // namespace
