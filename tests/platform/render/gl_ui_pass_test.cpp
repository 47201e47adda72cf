/*
 * Checks two shortcuts of the UI pass against the plain way of drawing. A full-screen opaque panel
 * at the start of a draw list may be replaced by a clear: parameterized cases settle which lists
 * qualify, and a child process compares the pixels of both ways. A second child draws a small HUD
 * with the textured program alone and again with the plain program added. Both children draw into
 * an offscreen target and report by exit code, which the tests turn into messages.
 */
#include "platform/render/gl_ui_pass.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_painter.hpp"
#include "same_pixels.hpp"

namespace {

// The panel cases and the backdrop frames share this size, so the same rectangle covers the screen
// in both.
const glm::vec2 screen{64.0f, 48.0f};
// Stands in for an atlas's white region, so the cases that only inspect a list need no atlas or GL
// context. The same region must go to panel() and to opaque_backdrop().
const engine::UiAtlas::Region white{{0.4f, 0.4f}, {0.6f, 0.6f}};
const glm::vec4 navy{0.05f, 0.07f, 0.12f, 1.0f};

// A rectangle from `lo` to `hi` as the painter lays a panel out: four corners in turn.
std::vector<engine::UiVertex> panel(glm::vec2 lo, glm::vec2 hi, glm::vec4 color,
                                    const engine::UiAtlas::Region& from = white) {
    // The corners go round the edge. Taken as a fan they make two triangles that share the
    // diagonal from the first to the third.
    const glm::vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<engine::UiVertex> out;
    for (const glm::vec2& u : corner) {
        engine::UiVertex v;
        v.position = glm::mix(lo, hi, u);
        v.uv = glm::mix(from.uv_min, from.uv_max, u);
        v.color = color;
        // Local is the offset from the rectangle's centre. From {8, 8} to {40, 30} the centre is
        // {24, 19}, half_size is {16, 11}, and the first corner's local is {-16, -11}.
        v.local = v.position - (lo + hi) * 0.5f;
        v.half_size = (hi - lo) * 0.5f;
        out.push_back(v);
    }
    return out;
}

// One draw list and the verdict expected for it. The list is built by a function, so each test run
// fills a fresh one.
struct BackdropCase {
    const char* name;
    std::function<void(engine::UiDrawList&)> build;
    bool is_backdrop;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// bytes of the struct.
void PrintTo(const BackdropCase& c, std::ostream* os) {
    *os << c.name;
}

class OpaqueBackdrop : public ::testing::TestWithParam<BackdropCase> {};

// Checks first that a colour is given exactly when the case expects one, and then its value. The
// accepted cases all use navy, so a single colour does for the comparison.
TEST_P(OpaqueBackdrop, IsAPlainOpaqueRectangleOverTheWholeScreen) {
    engine::UiDrawList list;
    GetParam().build(list);
    const auto backdrop = engine::GlUiPass::opaque_backdrop(list, screen, white);
    ASSERT_EQ(backdrop.has_value(), GetParam().is_backdrop);
    if (backdrop) {
        EXPECT_EQ(*backdrop, navy);
    }
}

// Puts the vertices into the list directly, without a painter, so that a case can spoil a single
// vertex field first.
void add(engine::UiDrawList& list, const std::vector<engine::UiVertex>& fan,
         const std::string& texture = {}) {
    list.add_fan(texture, fan);
}

// The refused cases, apart from the empty list, each change one thing about the full-screen navy
// panel or about what surrounds it, so a failure points at a single condition. The names become
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FirstTriangles, OpaqueBackdrop,
    ::testing::Values(BackdropCase{"OverTheScreen",
                                   [](engine::UiDrawList& l) {
                                       add(l, panel({0, 0}, screen, navy));
                                       // A later panel must not matter: the backdrop is judged by
                                       // what is drawn first.
                                       add(l, panel({10, 10}, {20, 20}, glm::vec4(1.0f)));
                                   },
                                   true},
                      BackdropCase{"BeyondItsEdges",
                                   [](engine::UiDrawList& l) {
                                       // Runs from {-20, -5} to {94, 78}. Covering more than the
                                       // screen is as good as covering it exactly.
                                       add(l, panel({-20, -5}, screen + 30.0f, navy));
                                   },
                                   true},
                      BackdropCase{"ShortOfAnEdge",
                                   [](engine::UiDrawList& l) {
                                       // Ends at x = 63 of 64, so the last column would keep what
                                       // was there before, whereas a clear would paint it.
                                       add(l, panel({0, 0}, screen - glm::vec2(1, 0), navy));
                                   },
                                   false},
                      BackdropCase{"SeeThrough",
                                   [](engine::UiDrawList& l) {
                                       // Even an alpha of 0.99 lets a little of the background
                                       // through, which a clear would not.
                                       add(l, panel({0, 0}, screen, {0.05f, 0.07f, 0.12f, 0.99f}));
                                   },
                                   false},
                      BackdropCase{"Rounded",
                                   [](engine::UiDrawList& l) {
                                       auto fan = panel({0, 0}, screen, navy);
                                       // Rounding leaves the screen's corners uncovered although
                                       // the four vertices still reach them.
                                       for (auto& v : fan) v.radius = 8.0f;
                                       add(l, fan);
                                   },
                                   false},
                      BackdropCase{"CornersOfTwoColours",
                                   [](engine::UiDrawList& l) {
                                       auto fan = panel({0, 0}, screen, navy);
                                       // One white corner makes the colour run across the panel,
                                       // and a clear has only one colour.
                                       fan[2].color = glm::vec4(1.0f);
                                       add(l, fan);
                                   },
                                   false},
                      BackdropCase{"ASprite",
                                   [](engine::UiDrawList& l) {
                                       auto fan = panel({0, 0}, screen, navy);
                                       // This corner samples at 0.9, outside the white region's
                                       // 0.4 to 0.6, so the panel would show other parts of the
                                       // atlas.
                                       fan[1].uv = {0.9f, 0.9f};
                                       add(l, fan);
                                   },
                                   false},
                      BackdropCase{"AnotherTexture",
                                   [](engine::UiDrawList& l) {
                                       add(l, panel({0, 0}, screen, navy), "checker");
                                   },
                                   false},
                      BackdropCase{"InsideAMask",
                                   [](engine::UiDrawList& l) {
                                       // The mask is larger than the 64 by 48 screen and cuts
                                       // nothing off, yet being inside one is enough to be
                                       // refused.
                                       l.push_clip({0, 0}, {100, 100});
                                       add(l, panel({0, 0}, screen, navy));
                                   },
                                   false},
                      BackdropCase{"ACornerOffTheRectangle",
                                   [](engine::UiDrawList& l) {
                                       auto fan = panel({0, 0}, screen, navy);
                                       // Moves the third corner to the centre, {32, 24}. The two
                                       // triangles then leave the half of the screen towards {64,
                                       // 48} bare.
                                       fan[2].position = screen * 0.5f;
                                       add(l, fan);
                                   },
                                   false},
                      BackdropCase{"CornersAcrossIt",
                                   [](engine::UiDrawList& l) {
                                       auto fan = panel({0, 0}, screen, navy);
                                       // All four positions are still corners of the screen, but
                                       // in this order the two triangles overlap and leave a wedge
                                       // along the y = 48 edge bare. Checking the positions
                                       // without their order would miss it.
                                       std::swap(fan[1], fan[2]);
                                       add(l, fan);
                                   },
                                   false},
                      BackdropCase{"AfterASceneView",
                                   [](engine::UiDrawList& l) {
                                       // The list is handed a pointer and is examined after this
                                       // function has returned, so the camera has to outlive the
                                       // call.
                                       static engine::Camera camera;
                                       // The view comes ahead of the panel, so the panel is no
                                       // longer the first thing drawn, although it covers the
                                       // whole screen.
                                       l.add_view(&camera, {{0, 0}, {10, 10}});
                                       add(l, panel({0, 0}, screen, navy));
                                   },
                                   false},
                      BackdropCase{"Nothing", [](engine::UiDrawList&) {}, false}),
    [](const ::testing::TestParamInfo<BackdropCase>& i) { return std::string(i.param.name); });

// Backdrops of these colours, each under a panel of text's grey, drawn as triangles and as
// the clear. Exit codes of the child: 0 alike, 10 + i the i-th colour differed.
int draw_backdrops_both_ways() {
    auto window = open_hidden_window(64, 48);
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create(glm::ivec2(screen), error)) return 2;
    target.bind();
    engine::UiAtlas atlas;
    atlas.build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, nullptr);
    engine::GlProgramCache programs;
    engine::GlUiPass pass;
    if (!pass.init(programs, error)) return 4;
    pass.set_atlas(atlas);
    engine::GlTextureCache textures(nullptr);
    // The fourth colour lies next to rounding steps: 0.998 * 255 is 254.49, 0.002 * 255 is 0.51
    // and the blue is half a step. The last one leaves the range 0 to 1 on both sides. The clear
    // and the shader's output must round and clamp such values alike.
    const glm::vec4 colours[] = {navy,
                                 {0.5f, 0.5f, 0.5f, 1.0f},
                                 {0.1f, 0.9f, 0.3f, 1.0f},
                                 {0.998f, 0.002f, 0.5f / 255.0f, 1.0f},
                                 {1.2f, -0.1f, 0.7f, 1.5f}};
    // Clears to the given colour, draws the list and reads the target back. The flag goes to the
    // pass as its last argument and is true just for the frame whose clear colour is the backdrop
    // itself.
    auto frame = [&](const engine::UiDrawList& list, const glm::vec4& clear, bool cleared) {
        glViewport(0, 0, 64, 48);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass.draw(list, screen, textures, nullptr, cleared);
        std::vector<std::uint8_t> px(64 * 48 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        engine::UiDrawList list;
        add(list, panel({0, 0}, screen, colours[i], atlas.white()));
        // A see-through panel on top blends with what lies below, so a wrong backdrop would show
        // through it too.
        add(list, panel({8, 8}, {40, 30}, {0.8f, 0.8f, 0.8f, 0.6f}, atlas.white()));
        const auto backdrop = engine::GlUiPass::opaque_backdrop(list, screen, atlas.white());
        // A colour not recognised as a backdrop ends with the same code as one whose pixels
        // differ.
        if (!backdrop) return 10 + static_cast<int>(i);
        // The drawn frame starts from a different clear colour, so a pixel the backdrop's
        // triangles missed would stand out. Each frame clears for itself, so it does not matter
        // which side is evaluated first.
        if (frame(list, {0.62f, 0.78f, 0.93f, 1.0f}, false) != frame(list, *backdrop, true)) {
            return 10 + static_cast<int>(i);
        }
    }
    return 0;
}

TEST(GlUiPass, ABackdropLooksTheSameClearedAsDrawn) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(draw_backdrops_both_ways);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 4) << "the UI program did not build";
    // Colours count from 0, so exit code 13 means the fourth in the list.
    EXPECT_EQ(rc, 0) << "backdrop colour " << rc - 10 << " came out otherwise";
}

// A HUD in small: rounded and square panels, see-through and opaque, under and over text and
// an icon, drawn by a pass with the textured program alone and by one that also has the
// plain one. Exit codes of the child: 0 alike, 10 the pixels differed, 11 no plain runs.
int draw_with_and_without_plain_program() {
    const glm::ivec2 size(96, 64);
    auto window = open_hidden_window(size.x, size.y);
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create(size, error)) return 2;
    target.bind();
    engine::GlTextureCache textures(nullptr);
    // Holds what draw() returned, at index 0 for the textured program alone and at index 1 with
    // the plain one added.
    int calls[2] = {0, 0};
    // Draws one whole frame for the given variant and returns false if a program fails to build.
    // Pass, program cache and draw list are made anew each time, so nothing built for one variant
    // reaches the other.
    const int rc = same_pixels::compare(size, [&](bool plain) {
        // An atlas each, as a pass takes its atlas's pixels when it is handed it.
        engine::UiAtlas atlas;
        atlas.build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, nullptr);
        const engine::UiPainter painter(atlas);
        engine::UiDrawList list;
        painter.panel(list, {{0, 0}, {96, 64}}, {0.2f, 0.4f, 0.8f, 0.5f});
        painter.panel(list, {{4, 4}, {60, 40}}, {0.9f, 0.3f, 0.1f, 1.0f}, 9.5f);
        painter.text(list, {{4, 4}, {60, 40}}, "GAS 27", 14.0f, {1, 1, 1, 1},
                     engine::TextAlign::center, true);
        painter.sprite(list, {{50, 20}, {90, 60}}, "star", {1.0f, 0.9f, 0.2f, 0.8f});
        // Drawn last, over the text and part of the sprite, so a change in drawing order between
        // the variants would alter the blended pixels.
        painter.panel(list, {{30, 10}, {80, 30}}, {0.1f, 0.1f, 0.1f, 0.45f}, 6.0f);
        engine::GlProgramCache programs;
        engine::GlUiPass pass;
        if (!pass.init(programs, error)) return false;
        pass.set_atlas(atlas);
        // An empty result means the plain program was built; anything else ends this variant as a
        // failure.
        if (plain && !pass.build_plain(programs).empty()) return false;
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.62f, 0.78f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        calls[plain ? 1 : 0] = pass.draw(list, glm::vec2(size), textures);
        return true;
    });
    // Equal pixels would also come from a pass that never used the plain program. Switching
    // programs splits the list into more draw calls, so a count that has not grown means no plain
    // runs.
    if (rc == 0 && calls[1] <= calls[0]) return 11;
    return rc;
}

TEST(GlUiPass, PlainPanelsLookTheSameWithoutTheTexture) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(draw_with_and_without_plain_program);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 4) << "a UI program did not build";
    // Checked apart from the pixels, because here the pictures did match and only the proof that
    // the plain program took part is lacking.
    ASSERT_NE(rc, 11) << "no triangle was drawn with the plain program";
    EXPECT_EQ(rc, 0) << "the plain program drew other pixels";
}

}  // namespace
