#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/app/window_test_display.hpp"
#include "../tests/app/window_test_scene.hpp"
#include "alloc_counter.hpp"
#include "bare_window.hpp"
#include "child_sample.hpp"
#include "platform/app/application.hpp"
#include "platform/app/window.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "scenes/consent_scene.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The level scene plus the rest of a gameplay HUD: both hands' controls, a dashboard and
// a level grid's worth of labels hidden under a panel, as the game keeps its screens.
void build_level(engine::Scene& s) {
    window_test_scene::build(s, 300);
    engine::SceneObject* canvas = s.find_by_name("Canvas");
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& b = window_test_scene::ui(
            s, *canvas, "Control", {i < 6 ? 0.0f : 1.0f, 0.0f},
            {(i < 6 ? 1.0f : -1.0f) * (120.0f + 150.0f * (i % 6)), 320.0f}, {130, 130});
        auto& img = b.add_component<engine::Image>();
        img.sprite = i % 2 == 0 ? "arrow_left" : "steering_wheel";
        img.color = {1.0f, 1.0f, 1.0f, 0.8f};
        engine::SceneObject& t =
            window_test_scene::ui(s, b, "Caption", {0.5f, 0.0f}, {0, -20}, {130, 40});
        auto& label = t.add_component<engine::TextLabel>();
        label.text = "HOLD";
        label.font_size = 28.0f;
    }
    engine::SceneObject& dash =
        window_test_scene::ui(s, *canvas, "Dashboard", {0.5f, 0.0f}, {0, 90}, {420, 150});
    auto& panel = dash.add_component<engine::Image>();
    panel.color = {0.1f, 0.12f, 0.2f, 0.9f};
    panel.corner_radius = 24.0f;
    engine::SceneObject& speed =
        window_test_scene::ui(s, dash, "Speed", {0.5f, 0.5f}, {0, 0}, {400, 130});
    auto& speed_label = speed.add_component<engine::TextLabel>();
    speed_label.text = "42 km/h";
    speed_label.font_size = 70.0f;
    speed_label.bold = true;
}

// A render figure missing from the report is easy to overlook, so no display ends the run
// with an error instead of a skipped row.
bool display_or_fail(benchmark::State&) {
    std::string why;
    if (WindowTestDisplay::ensure(why)) return true;
    std::fprintf(stderr, "render benchmarks: no display: %s\n", why.c_str());
    std::exit(2);
}

// A bare SDL window with a GL context showing one cleared frame: the floor under any game.
double bare_first_frame() {
    const auto t = Clock::now();
    if (!bare_window_frames(1)) return -1.0;
    return ms_since(t);
}

// Our window showing its first frame of `build`: the UI atlas painted, shaders built (or
// read from `programs`, as the game keeps them in its data folder), meshes and textures
// uploaded, everything drawn; a screen of UI alone is drawn on the CPU. The scene itself is
// built beforehand. With `frames` 2, until the next frame, drawn with GL, is up too.
double our_first_frame(const engine::SceneBuilder& build, const std::filesystem::path& programs,
                       int frames = 1) {
    engine::Application app(1, false);
    app.log().set_echo(false);
    app.register_scene(0, build);
    app.load_scene(0);
    app.run_headless_frames(2);
    const auto t = Clock::now();
    std::unique_ptr<engine::Window> window;
    engine::GlRenderer renderer(app.log(), programs);
    engine::WindowConfig config;
    config.vsync_count = 0;
    std::string error;
    window = engine::Window::open(config, error, [&renderer] { renderer.begin_preparing(); });
    if (!window) return -1.0;
    renderer.present_first_frame_with(
        [&window](engine::TextureImage& picture) { return window->show_picture(picture); });
    if (!renderer.init()) return -1.0;
    for (int i = 0; i < frames; ++i) {
        if (!renderer.render(app.scene(), window->drawable_size()).on_screen) window->swap();
        glFinish();
    }
    return ms_since(t);
}

// Each sample in a fresh process, so neither side finds the other's driver state warm;
// the shader cache on disk is left as a player's second start finds it.
double in_child(const std::function<double()>& sample) {
    // Each one starts on a settled machine, as a player's start does: straight after another
    // process's window has gone, the next window opens 10-30 ms slower.
    usleep(150 * 1000);
    return sample_in_child(sample, -1.0);
}

// The same as a player's very first start: nothing in the driver's shader cache (so it
// offers no program binaries either) and nothing kept by the game.
double our_cold_first_frame(const engine::SceneBuilder& build, int frames = 1) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return our_first_frame(build, {}, frames);
}

// The start screen is the game's own privacy screen, a first start's first frame (every later
// start shows that scene's plainer "Loading..."). Side by side, alternating, so all see the
// same machine; the goal is the game's first frame within 1.3 times the bare window's as every
// start after the first finds it (the driver's cache and the game's programs warm), and within 1.6
// times on the first.
void BM_FirstFrameVsBareWindow(benchmark::State& state) {
    if (!display_or_fail(state)) return;
    const auto programs = std::filesystem::temp_directory_path() /
                          ("conedrive_first_frame_programs_" + std::to_string(getpid()));
    std::filesystem::remove_all(programs);
    // The start that keeps the programs.
    in_child([&programs] { return our_first_frame(build_level, programs); });
    std::vector<double> bare, start, level, cold, start_gl, cold_gl;
    for (auto _ : state) {
        const double b = in_child(bare_first_frame);
        const double s =
            in_child([&programs] { return our_first_frame(build_consent_scene, programs); });
        const double l = in_child([&programs] { return our_first_frame(build_level, programs); });
        const double c = in_child([] { return our_cold_first_frame(build_consent_scene); });
        const double s2 =
            in_child([&programs] { return our_first_frame(build_consent_scene, programs, 2); });
        const double c2 = in_child([] { return our_cold_first_frame(build_consent_scene, 2); });
        if (b < 0.0 || s < 0.0 || l < 0.0 || c < 0.0 || s2 < 0.0 || c2 < 0.0) {
            state.SkipWithError("cannot open a window");
            break;
        }
        bare.push_back(b);
        start.push_back(s);
        level.push_back(l);
        cold.push_back(c);
        start_gl.push_back(s2);
        cold_gl.push_back(c2);
    }
    std::filesystem::remove_all(programs);
    const double mb = median(bare);
    state.counters["bare_ms"] = mb;
    state.counters["start_screen_ms"] = median(start);
    state.counters["level_ms"] = median(level);
    state.counters["start_screen_ratio"] = mb > 0.0 ? median(start) / mb : 0.0;
    state.counters["level_ratio"] = mb > 0.0 ? median(level) / mb : 0.0;
    state.counters["cold_start_screen_ratio"] = mb > 0.0 ? median(cold) / mb : 0.0;
    // When the GL frame that follows a first frame drawn on the CPU is up: the UI's program
    // is built for it.
    state.counters["start_screen_gl_ms"] = median(start_gl);
    state.counters["cold_start_screen_gl_ms"] = median(cold_gl);
}
// Registered first: it forks, which is safest before any window has started threads.
BENCHMARK(BM_FirstFrameVsBareWindow)->Unit(benchmark::kMillisecond)->Iterations(9);

// One frame of a level at 1280 x 720: the scene's steps, culling and batching, the draws
// and the swap, waited for to the end (glFinish) so the software rasteriser's work counts.
void BM_LevelFrame1280x720(benchmark::State& state) {
    if (!display_or_fail(state)) return;
    engine::Application app(1, false);
    app.log().set_echo(false);
    app.register_scene(0, build_level);
    app.load_scene(0);
    app.run_headless_frames(2);

    engine::WindowConfig config;
    config.vsync_count = 0;
    std::unique_ptr<engine::Window> window;
    engine::GlRenderer renderer(app.log());
    std::string error;
    window = engine::Window::open(config, error);
    if (!window || !renderer.init()) {
        state.SkipWithError(("cannot draw: " + error).c_str());
        return;
    }
    std::vector<double> frames;
    frames.reserve(100000);
    engine::FrameStats stats;
    for (int i = 0; i < 3; ++i) {
        app.frame(1.0f / 60.0f);
        renderer.render(app.scene(), window->drawable_size());
        window->swap();
    }
    const std::size_t news = heap_allocations();
    const std::size_t mallocs = malloc_calls();
    for (auto _ : state) {
        const auto t = Clock::now();
        app.frame(1.0f / 60.0f);
        stats = renderer.render(app.scene(), window->drawable_size());
        window->swap();
        glFinish();
        frames.push_back(ms_since(t));
    }
    const auto per_frame = [&state](std::size_t n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    const std::size_t ours = heap_allocations() - news;
    state.counters["allocs_per_frame"] = per_frame(ours);
    state.counters["driver_allocs_per_frame"] = per_frame(malloc_calls() - mallocs - ours);
    state.counters["median_ms"] = median(frames);
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["meshes"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["ui_triangles"] = stats.ui_triangles;
    state.SetLabel(window->gl_renderer_name());
}
BENCHMARK(BM_LevelFrame1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU half of a frame without any GL: culling, batching and the UI's triangles.
void BM_LevelDrawListsOnly(benchmark::State& state) {
    engine::Application app(1, true);
    app.log().set_echo(false);
    app.register_scene(0, build_level);
    app.load_scene(0);
    app.run_headless_frames(2);
    engine::UiAtlas atlas;
    atlas.build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, &app.log());
    const engine::UiPainter painter(atlas);
    engine::RenderQueue queue;
    engine::UiDrawList list;
    const std::size_t news = heap_allocations();
    for (auto _ : state) {
        queue.collect(*app.scene(), engine::Camera::main(*app.scene()));
        list.clear();
        painter.paint(*app.scene(), {1280.0f, 720.0f}, list);
        benchmark::DoNotOptimize(list.indices().data());
    }
    state.counters["batches"] = static_cast<double>(queue.batch_count());
    state.counters["ui_draws"] = static_cast<double>(list.commands().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(heap_allocations() - news) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelDrawListsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
