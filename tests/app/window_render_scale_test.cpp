#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "hidden_window.hpp"
#include "platform/app/application.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_renderer.hpp"
#include "window_test_display.hpp"
#include "window_test_scene.hpp"

namespace {

// One frame of the test course and its HUD at `scale`, read back.
engine::TextureImage frame_at(engine::Application& app, float scale) {
    engine::GlRenderer renderer(app.log());
    engine::GlOffscreenTarget target;
    std::string error;
    if (!target.create({640, 360}, error)) return {};
    target.bind();
    renderer.init();
    renderer.set_render_scale(scale);
    renderer.render(app.scene(), {640, 360});
    engine::TextureImage image = renderer.read_pixels({640, 360});
    engine::GlOffscreenTarget::unbind();
    return image;
}

// The 3D view drawn at half the window's size and stretched shows the same picture as at
// full size, softer; the UI over it stays sharp, pixel for pixel where it is opaque.
TEST(WindowRenderScale, AHalfSizeViewShowsTheSamePictureUnderTheSameUi) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        engine::Application app(1, false);
        app.log().set_echo(false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 120); });
        app.load_scene(0);
        app.run_headless_frames(1);
        auto window = open_hidden_window(640, 360);
        if (!window) return 2;
        const engine::TextureImage full = frame_at(app, 1.0f);
        const engine::TextureImage half = frame_at(app, 0.5f);
        if (full.empty() || half.rgba.size() != full.rgba.size()) return 3;
        double difference = 0.0;
        for (std::size_t i = 0; i < full.rgba.size(); ++i) {
            difference += std::abs(full.rgba[i] - half.rgba[i]);
        }
        // Edges soften, nothing moves: a few levels of 255 on average.
        const double mean = difference / static_cast<double>(full.rgba.size());
        if (mean > 6.0 || mean == 0.0) return 4;
        // The level label's white letters, drawn by the UI at the window's size, stay where
        // they were, pixel for pixel.
        int letters = 0, kept = 0;
        for (int y = 5; y < 40; ++y) {
            for (int x = 220; x < 420; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * 640 + x) * 4;
                const auto white = [at](const engine::TextureImage& img) {
                    return img.rgba[at] > 230 && img.rgba[at + 1] > 230 && img.rgba[at + 2] > 230;
                };
                if (!white(full)) continue;
                ++letters;
                kept += white(half) ? 1 : 0;
            }
        }
        if (letters < 50 || kept != letters) return 5;
        return 0;
    });
    EXPECT_EQ(rc, 0) << "2: no window; 3: no picture; 4: the pictures differ too much (or not "
                        "at all); 5: the UI changed";
}

}  // namespace
