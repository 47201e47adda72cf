/*
 * Compares the first frame of a UI drawn on the CPU with the same frame drawn by GL. The measuring
 * runs in a child process, which steps a scene, catches the CPU picture in a hook of the renderer,
 * reads the GL frame back and leaves the differences and both pictures in a directory. The parent
 * turns the exit code into a message, then reads the measures from that directory and holds them
 * to two limits. One screen is the consent scene, the other is built here to mix many kinds of
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "hidden_window.hpp"
#include "platform/app/application.hpp"
#include "platform/app/window.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_file.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "scenes/consent_scene.hpp"
#include "window_test_display.hpp"
#include "window_test_scene.hpp"

namespace {

constexpr int width = 1280;
constexpr int height = 720;

// Every kind of thing the UI draws from its atlas: see-through and rounded panels over one
// another, sprites, fills, a turned picture, text in both faces, a scrolled list's mask.
void build_every_kind(engine::Scene& s) {
    using window_test_scene::ui;
    engine::SceneObject& canvas = s.create_object("Canvas");
    canvas.add_component<engine::RectTransform>().stretch();
    canvas.add_component<engine::Canvas>();
    // Returns the component by reference, so a caller can go on to set a corner radius, a sprite
    // or a fill on what was just made.
    auto image = [&](engine::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                     glm::vec4 color) -> engine::Image& {
        auto& i = ui(s, parent, name, {0.5f, 0.5f}, pos, size).add_component<engine::Image>();
        i.color = color;
        return i;
    };
    image(canvas, "Backdrop", {0, 0}, {1920, 1080}, {0.05f, 0.07f, 0.12f, 1.0f});
    image(canvas, "Dialog", {-300, 100}, {900, 500}, {0.12f, 0.16f, 0.28f, 0.9f}).corner_radius =
        24.0f;
    image(canvas, "Over", {0, 0}, {700, 400}, {0.9f, 0.4f, 0.1f, 0.5f}).corner_radius = 60.0f;
    image(canvas, "Wheel", {500, 200}, {220, 220}, glm::vec4(1.0f)).sprite = "steering_wheel";
    engine::Image& turned =
        image(canvas, "Turned", {600, -250}, {200, 200}, {0.3f, 0.9f, 0.4f, 1.0f});
    turned.sprite = "arrow_left";
    turned.object().transform().set_local_euler_angles({0.0f, 0.0f, 33.0f});
    engine::Image& bar = image(canvas, "Bar", {-200, -300}, {800, 40}, {0.2f, 0.8f, 0.3f, 1.0f});
    bar.fill_method = engine::FillMethod::horizontal;
    bar.fill_amount = 0.37f;
    engine::Image& dial = image(canvas, "Dial", {-700, -250}, {200, 200}, {1.0f, 0.8f, 0.1f, 1.0f});
    dial.fill_method = engine::FillMethod::radial;
    dial.fill_amount = 0.62f;
    auto label = [&](engine::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                     const char* text, float font_size, bool bold) {
        auto& l = ui(s, parent, name, {0.5f, 0.5f}, pos, size).add_component<engine::TextLabel>();
        l.text = text;
        l.font_size = font_size;
        l.bold = bold;
    };
    label(canvas, "Title", {0, 420}, {1600, 180}, "CONE DRIVE", 130.0f, true);
    label(canvas, "Small", {0, -420}, {1600, 60}, "Tap to steer, hold to brake: 0123456789", 28.0f,
          false);
    engine::SceneObject& list = ui(s, canvas, "List", {0.5f, 0.5f}, {300, -150}, {500, 160});
    list.add_component<engine::RectMask>();
    // The rows sit at 90, 20, -50 and -120 and take 4 x 70 = 280 units in a list 160 high, so they
    // cannot all fit and the mask has something to cut. Rows 1 and 3 are bold, which puts both
    // faces under the mask.
    for (int i = 0; i < 4; ++i) {
        label(list, "Row", {0, 90.0f - 70.0f * i}, {480, 70}, "A row of a scrolled list", 40.0f,
              i % 2 == 1);
    }
}

struct Screen {
    const char* name;
    engine::SceneBuilder build;
};

// Without this GoogleTest would print the bytes of the struct when a case fails.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// How far the picture drawn on the CPU is from the GL frame, written to `out`: the mean
// difference of a channel in levels, and the share of pixels off by more than 24 levels.
// Exit codes: 0 measured, 2 no window, 3 not drawn on the CPU, 4 no GL frame.
int measure_first_frame(const engine::SceneBuilder& build, const std::string& out) {
    engine::Application app(1, false);
    app.log().set_echo(false);
    app.register_scene(0, build);
    app.load_scene(0);
    // The scene is stepped here and not again between the two pictures, so both are drawn from the
    // same state.
    app.run_headless_frames(2);
    auto window = open_hidden_window(width, height);
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create({width, height}, error)) return 2;
    // GL does not promise the contents of a hidden window's own framebuffer, so the frame goes to
    // an offscreen target, bound before the renderer is set up and read.
    target.bind();
    engine::GlRenderer renderer(app.log());
    // Keeps its initial size if the hook below is not called, and the size check after the render
    // turns that into exit code 3.
    engine::TextureImage cpu;
    // Refused, so the renderer draws the same frame with GL next.
    renderer.present_first_frame_with([&cpu](engine::TextureImage& picture) {
        // A copy, because the picture is compared after the hook has returned and the GL frame has
        // been read.
        cpu = picture;
        return false;
    });
    if (!renderer.init()) return 4;
    renderer.render(app.scene(), {width, height});
    if (cpu.width != width || cpu.height != height) return 3;
    const engine::TextureImage gpu = renderer.read_pixels({width, height});
    if (gpu.rgba.size() != cpu.rgba.size()) return 4;
    double sum = 0.0;
    long off = 0;
    // Four bytes a pixel, of which the first three are compared; alpha is left out. Differences of
    // 3, 30 and 5 add 38 to the sum and count the pixel once as off, since its worst channel, 30,
    // is above 24.
    for (std::size_t i = 0; i < cpu.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(cpu.rgba[i + c]) - int(gpu.rgba[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 24) ++off;
    }
    // A double, so that dividing the count of pixels by it keeps the fraction; whole numbers would
    // give 0.
    const double pixels = static_cast<double>(width) * height;
    // The stream is a temporary, closed at the end of this statement, so the numbers are written
    // out before the child ends.
    std::ofstream(out + "/measure.txt") << sum / (pixels * 3) << " " << off / pixels << "\n";
    engine::write_png(out + "/cpu.png", cpu, error);
    engine::write_png(out + "/gpu.png", gpu, error);
    return 0;
}

class FirstFrameOnTheCpu : public ::testing::TestWithParam<Screen> {};

// Its GL frame replaces it a frame later: a difference would show as a flicker.
TEST_P(FirstFrameOnTheCpu, LooksAsTheGlFrameDoes) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const std::string dir = unique_temp_dir("first_frame");
    ASSERT_FALSE(dir.empty());
    // What comes back from the child is an exit code, so the measures themselves travel through
    // the file in dir.
    const int rc = run_in_child([&] { return measure_first_frame(GetParam().build, dir); });
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 3) << "the first frame was not drawn on the CPU";
    ASSERT_EQ(rc, 0) << "no GL frame";
    // Starting values that break both limits: if the file cannot be opened they stay as they are
    // and the checks below fail.
    double mean = 1e9, share = 1.0;
    std::ifstream(dir + "/measure.txt") >> mean >> share;
    EXPECT_LT(mean, 0.5) << "levels off on average; both pictures are in " << dir;
    // Of 1280 x 720 = 921600 pixels, at most 1843 may be off by more than 24 levels.
    EXPECT_LT(share, 0.002) << "of the pixels differ visibly; both pictures are in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstFrameOnTheCpu,
                         ::testing::Values(Screen{"Consent", build_consent_scene},
                                           Screen{"EveryKindOfUi", build_every_kind}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
