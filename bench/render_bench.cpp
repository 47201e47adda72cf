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
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../tests/app/window_test_display.hpp"
#include "../tests/app/window_test_scene.hpp"
#include "alloc_counter.hpp"
#include "app/game_session.hpp"
#include "app/window_loop.hpp"
#include "bare_window.hpp"
#include "child_sample.hpp"
#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/app/window.hpp"
#include "platform/prefs/pref_store.hpp"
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

// When the window's first frames were up, in milliseconds from the start: the clear to the
// start screen's backdrop colour, then the screen drawn with GL.
struct StartFrames {
    double colour_ms = -1.0;
    double ui_ms = -1.0;
};

// The game's own window loop opening on its privacy screen (a first start's first screen;
// later starts show the same scene's plainer "Loading..."), until its first two frames are
// up and finished: the window and its context, the UI atlas painted, the UI's program built
// or read from `programs` (as the game keeps them in its data folder), the clear, then the
// UI. The scene itself is built beforehand.
StartFrames our_start(const std::filesystem::path& programs) {
    engine::Application app(1, false);
    app.log().set_echo(false);
    app.register_scene(0, build_consent_scene);
    app.load_scene(0);
    app.run_headless_frames(2);
    app.time().set_vsync_count(0);
    StartFrames out;
    WindowOptions options;
    options.settings.window_width = 1280;
    options.settings.window_height = 720;
    options.program_cache = programs;
    const auto t = Clock::now();
    options.after_frame = [&](bool drawn) {
        if (!drawn) return;
        glFinish();
        (out.colour_ms < 0.0 ? out.colour_ms : out.ui_ms) = ms_since(t);
        if (out.ui_ms >= 0.0) app.request_quit();
    };
    if (run_windowed(app, options) != 0) return {};
    return out;
}

// Each sample in a fresh process, so neither side finds the other's driver state warm;
// the shader cache on disk is left as a player's second start finds it.
template <class T>
T in_child(const std::function<T()>& sample, T failed) {
    // Each one starts on a settled machine, as a player's start does: straight after another
    // process's window has gone, the next window opens 10-30 ms slower.
    usleep(150 * 1000);
    return sample_in_child(sample, failed);
}

// The same as a player's very first start: nothing in the driver's shader cache (so it
// offers no program binaries either) and nothing kept by the game.
StartFrames our_cold_start() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return our_start({});
}

// A figure of a start, in milliseconds (negative when it failed), by its name.
template <class T>
using Figure = std::pair<const char*, double T::*>;

// Rounds of a bare SDL + GL window's first cleared frame beside a warm and a cold start of
// ours, one of each a round and each in its own process, so that all see the same machine;
// after one start first that leaves the driver's cache and the game's programs as a
// player's later starts find them. Each figure's median over the rounds is NAME_ms and,
// over the bare window's, NAME_ratio; the cold starts' are cold_NAME_ms and cold_NAME_ratio.
template <class T>
void against_bare_window(benchmark::State& state, const std::function<T()>& warm,
                         const std::function<T()>& cold, std::initializer_list<Figure<T>> figures) {
    in_child(warm, T{});
    std::vector<double> bare;
    std::vector<T> warm_runs, cold_runs;
    for (auto _ : state) {
        const double b = in_child<double>(bare_first_frame, -1.0);
        const T w = in_child(warm, T{});
        const T c = in_child(cold, T{});
        bool ok = b >= 0.0;
        for (const auto& [name, figure] : figures) ok = ok && w.*figure >= 0.0 && c.*figure >= 0.0;
        if (!ok) {
            state.SkipWithError("a start did not get that far");
            return;
        }
        bare.push_back(b);
        warm_runs.push_back(w);
        cold_runs.push_back(c);
    }
    const double mb = median(bare);
    state.counters["bare_ms"] = mb;
    for (const auto& [name, figure] : figures) {
        for (const auto& [prefix, runs] :
             {std::pair{"", &warm_runs}, std::pair{"cold_", &cold_runs}}) {
            std::vector<double> v;
            for (const T& run : *runs) v.push_back(run.*figure);
            const std::string key = std::string(prefix) + name;
            state.counters[key + "_ms"] = median(v);
            state.counters[key + "_ratio"] = mb > 0.0 ? median(v) / mb : 0.0;
        }
    }
}

// The first coloured frame and the first frame of UI, against the bare window's first frame.
void BM_StartFramesVsBareWindow(benchmark::State& state) {
    if (!display_or_fail(state)) return;
    const auto programs = std::filesystem::temp_directory_path() /
                          ("conedrive_start_programs_" + std::to_string(getpid()));
    std::filesystem::remove_all(programs);
    against_bare_window<StartFrames>(
        state, [&programs] { return our_start(programs); }, our_cold_start,
        {{"colour", &StartFrames::colour_ms}, {"ui", &StartFrames::ui_ms}});
    std::filesystem::remove_all(programs);
}
// Registered first: it forks, which is safest before any window has started threads.
BENCHMARK(BM_StartFramesVsBareWindow)->Unit(benchmark::kMillisecond)->Iterations(9);

// What the machine itself spends from launch to the main menu, in milliseconds: from the
// launch (the store, the services, both scenes registered) until the start screen's UI frame
// is up, and from the frame that loads the game scene until its main menu is up. The consent
// scene's two waits of 3 s in between are the game's design, not work, and left out; so are
// waits for the display (no vertical sync).
struct LaunchTimes {
    double start_ms = -1.0;
    double menu_ms = -1.0;
    double machine_ms = -1.0;  // the two together
};

// A later start (the privacy terms accepted on the first) on the data folder `data`, its
// programs kept in it or, with `keep` false, nowhere.
LaunchTimes launch_to_menu(const std::filesystem::path& data, bool keep) {
    const auto t = Clock::now();
    GameSession session(SessionOptions{data, 1, false, false, {}, false, {}, nullptr});
    engine::Application& app = session.app();
    app.log().set_echo(false);
    app.prefs().set(keys::PrivacyAccepted, 1);
    app.time().set_vsync_count(0);
    WindowOptions options;
    options.settings = app.settings();
    options.settings.window_width = 1280;
    options.settings.window_height = 720;
    options.settings.fullscreen = false;
    if (keep) options.program_cache = data / "shaders";
    LaunchTimes out;
    int drawn = 0;
    std::optional<Clock::time_point> loading;
    options.before_frame = [&] {
        if (out.start_ms >= 0.0 && !loading && app.load_pending()) loading = Clock::now();
    };
    options.after_frame = [&](bool d) {
        if (!d) return;
        glFinish();
        if (++drawn == 2) out.start_ms = ms_since(t);
        if (loading) {
            out.menu_ms = ms_since(*loading);
            out.machine_ms = out.start_ms + out.menu_ms;
            app.request_quit();
        }
    };
    if (run_windowed(app, options) != 0) return {};
    return out;
}

// Warm: every start after the first, with the driver's cache and the game's programs kept;
// cold: the driver's cache off and no programs kept. Each launch waits its 6 s.
void BM_LaunchToMainMenu(benchmark::State& state) {
    if (!display_or_fail(state)) return;
    const auto data =
        std::filesystem::temp_directory_path() / ("conedrive_launch_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    against_bare_window<LaunchTimes>(
        state, [&data] { return launch_to_menu(data, true); },
        [&data] {
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            return launch_to_menu(data, false);
        },
        {{"start", &LaunchTimes::start_ms},
         {"menu", &LaunchTimes::menu_ms},
         {"machine", &LaunchTimes::machine_ms}});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    if (!window) {
        state.SkipWithError(("cannot draw: " + error).c_str());
        return;
    }
    renderer.init();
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
