#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/app/window_test_display.hpp"
#include "alloc_counter.hpp"
#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"
#include "app/window_loop.hpp"
#include "bare_window.hpp"
#include "child_sample.hpp"
#include "headless_game.hpp"
#include "platform/app/window.hpp"
#include "platform/render/gl_renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto sec = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return sec(use.ru_utime) + sec(use.ru_stime);
}

// A missing display is the benchmark's error.
bool display_or_skip(benchmark::State& state) {
    std::string why;
    if (WindowTestDisplay::ensure(why)) return true;
    state.SkipWithError(("no display: " + why).c_str());
    return false;
}

// Runs the real game on `script_text` in a folder of its own, then `after` with the session;
// a missing display or a failed run is the benchmark's error.
void with_game(benchmark::State& state, const std::string& name, const std::string& script_text,
               std::function<int(GameSession&)> after) {
    if (!display_or_skip(state)) return;
    with_headless_game(state, "conedrive_" + name + "_" + std::to_string(getpid()), script_text,
                       std::move(after));
}

// A later start's main menu: the privacy terms accepted and the tutorial's first dialog
// played on an earlier start. A fresh save shows that dialog over the menu, dimming the
// whole window, which doubles the menu's cost; a player meets it once.
const std::string later_menu = "pref PrivacyAccepted 1\npref isnowfortut 1\nload 1\nframes 3\n";

// The real game drawn at the window size of the benchmark's two arguments after `script`,
// its programs kept and its 3D view scaled as the game does: the frame, its draws and the swap,
// waited for to the end so the software rasteriser's work counts. Allocations are split into the
// game's own (operator new) and the C libraries' under it (the driver, SDL, X). The process's CPU
// time a frame (the rasteriser's threads included) moves less than the frame times when other work
// shares the cores.
void game_frames(benchmark::State& state, const std::string& script_text) {
    with_game(state, "game_window_bench", script_text, [&state](GameSession& session) {
        engine::Application& app = session.app();
        app.log().set_echo(false);
        engine::WindowConfig config;
        config.vsync_count = 0;
        config.width = static_cast<int>(state.range(0));
        config.height = static_cast<int>(state.range(1));
        std::string error;
        std::unique_ptr<engine::Window> window = engine::Window::open(config, error);
        engine::GlRenderer renderer(app.log(), session.options().data_dir / "shaders");
        if (!window) {
            state.SkipWithError(("cannot draw: " + error).c_str());
            return 1;
        }
        renderer.init();
        // As the window loop sets it from the settings: auto unless the player chose.
        renderer.set_render_scale(app.settings().render_scale);
        const auto draw = [&] {
            app.frame(1.0f / 60.0f);
            renderer.render(app.scene(), window->drawable_size());
            window->swap();
            glFinish();
        };
        // Two thirds of a second first: what happens once (a hint's first layout, the driver
        // compiling a state it has not met yet) is start-up, not the steady frame.
        for (int i = 0; i < 40; ++i) draw();
        std::vector<double> frames;
        frames.reserve(100000);
        const std::size_t news = heap_allocations();
        const std::size_t mallocs = malloc_calls();
        const double cpu_at = cpu_seconds();
        for (auto _ : state) {
            const auto t = Clock::now();
            draw();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        const double cpu = cpu_seconds() - cpu_at;
        // Read before the counters below, whose map allocates.
        const std::size_t ours = heap_allocations() - news;
        const std::size_t theirs = malloc_calls() - mallocs - ours;
        const auto n = static_cast<double>(state.iterations());
        state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / n;
        state.counters["allocs_per_frame"] = static_cast<double>(ours) / n;
        state.counters["driver_allocs_per_frame"] = static_cast<double>(theirs) / n;
        state.counters["draw_calls"] = renderer.last_stats().draw_calls;
        state.counters["render_scale"] = renderer.render_scale(window->drawable_size());
        std::sort(frames.begin(), frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
        return 0;
    });
}

void BM_GameMainMenuFrame(benchmark::State& state) {
    game_frames(state, later_menu);
}
BENCHMARK(BM_GameMainMenuFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// A first start's menu under the tutorial's dialog, which dims the whole window.
void BM_GameFirstStartMenuFrame(benchmark::State& state) {
    game_frames(state, "load 1\nframes 3\n");
}
BENCHMARK(BM_GameFirstStartMenuFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

void BM_GameLevelFrame(benchmark::State& state) {
    // As a player meets a level: the tutorial passed, Play, a level, its interstitial closed.
    game_frames(state,
                "load 1\nframes 3\ncall Gamemng.ontutplay\ncall Gamemng.Play\nframes 3\n"
                "call Gamemng.onlevelclick 0\nwait 3\nad close\nhold gas 1\nwait 1\n");
}
// A fixed count: two seconds of driving, the same stretch of the course on any machine, and
// short of the finish, which the car reaches about five seconds after setting off.
BENCHMARK(BM_GameLevelFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->UseRealTime();

struct BareFrames {
    double median_ms = -1.0;
    double p95_ms = -1.0;
};

// The floor under the game's frames at the same size: a bare SDL + GL window clearing and
// swapping, each frame finished, in a process of its own.
void BM_BareWindowFrame(benchmark::State& state) {
    if (!display_or_skip(state)) return;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BareFrames result;
    for (auto _ : state) {
        result = sample_in_child<BareFrames>(
            [width, height] {
                SDL_Window* w = open_bare_window(width, height);
                if (w == nullptr) return BareFrames{};
                std::vector<double> frames;
                for (int i = 0; i < 160; ++i) {
                    const auto t = Clock::now();
                    bare_window_frame(w);
                    glFinish();
                    if (i >= 40) {
                        frames.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - t).count());
                    }
                }
                std::sort(frames.begin(), frames.end());
                return BareFrames{frames[frames.size() / 2], frames[frames.size() * 95 / 100]};
            },
            BareFrames{});
    }
    if (result.median_ms < 0.0) state.SkipWithError("the bare window did not open");
    state.counters["median_ms"] = result.median_ms;
    state.counters["p95_ms"] = result.p95_ms;
}
BENCHMARK(BM_BareWindowFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The bare window redrawing at 60 frames a second for two seconds after one to settle, in a
// process of its own: the menus' floor, as a share of one core.
void BM_BareWindowCpu(benchmark::State& state) {
    if (!display_or_skip(state)) return;
    double percent = -1.0;
    for (auto _ : state) {
        percent = sample_in_child<double>(
            [] {
                SDL_Window* w = open_bare_window();
                if (w == nullptr) return -1.0;
                const auto start = Clock::now();
                double cpu_at = 0.0;
                Clock::time_point wall_at;
                for (int i = 0;; ++i) {
                    const auto due = start + std::chrono::microseconds(i * 16667);
                    std::this_thread::sleep_until(due);
                    bare_window_frame(w);
                    const double since =
                        std::chrono::duration<double>(Clock::now() - start).count();
                    if (i == 60) {
                        cpu_at = cpu_seconds();
                        wall_at = Clock::now();
                    }
                    if (since >= 3.0) break;
                }
                const double wall = std::chrono::duration<double>(Clock::now() - wall_at).count();
                return 100.0 * (cpu_seconds() - cpu_at) / wall;
            },
            -1.0);
    }
    if (percent < 0.0) state.SkipWithError("the bare window did not open");
    state.counters["core_percent"] = percent;
}
BENCHMARK(BM_BareWindowCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The game's own window loop on a menu for two seconds, after a second to settle: the
// process's CPU time (the driver's threads included) over the wall time, as a share of one
// core, and how many of those frames were drawn. The programs are kept as the game keeps
// them.
void menu_cpu(benchmark::State& state, const std::string& script_text) {
    with_game(state, "still_menu_bench", script_text, [&state](GameSession& session) {
        engine::Application& app = session.app();
        app.log().set_echo(false);
        for (auto _ : state) {
            WindowOptions window;
            window.settings = app.settings();
            window.settings.window_width = 1280;
            window.settings.window_height = 720;
            window.program_cache = session.options().data_dir / "shaders";
            int frames = 0;
            int drawn = 0;
            double cpu_at = 0.0;
            Clock::time_point wall_at;
            const Clock::time_point start = Clock::now();
            window.after_frame = [&](bool d) {
                const double since = std::chrono::duration<double>(Clock::now() - start).count();
                if (since < 1.0) return;
                if (frames == 0) {
                    cpu_at = cpu_seconds();
                    wall_at = Clock::now();
                }
                ++frames;
                drawn += d ? 1 : 0;
                if (since >= 3.0) app.request_quit();
            };
            run_windowed(app, window);
            const double wall = std::chrono::duration<double>(Clock::now() - wall_at).count();
            state.counters["core_percent"] = 100.0 * (cpu_seconds() - cpu_at) / wall;
            state.counters["frames"] = frames;
            state.counters["drawn"] = drawn;
        }
        return 0;
    });
}

// The main menu keeps its car and two cones turning and its play button pulsing.
void BM_MainMenuCpu(benchmark::State& state) {
    menu_cpu(state, later_menu);
}
BENCHMARK(BM_MainMenuCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A first start's menu, under the tutorial's dialog and the dimmer over the whole window.
void BM_FirstStartMenuCpu(benchmark::State& state) {
    menu_cpu(state, "load 1\nframes 3\n");
}
BENCHMARK(BM_FirstStartMenuCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The level grid: nothing moves once it has come in.
void BM_StillLevelGridCpu(benchmark::State& state) {
    menu_cpu(state, "load 1\nframes 3\ncall Gamemng.Play\nwait 1\n");
}
BENCHMARK(BM_StillLevelGridCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A level paused and left on screen: once the pause panel has come in, nothing moves.
void BM_PausedLevelCpu(benchmark::State& state) {
    menu_cpu(state,
             "load 1\nframes 3\ncall Gamemng.ontutplay\ncall Gamemng.Play\nframes 3\n"
             "call Gamemng.onlevelclick 0\nwait 3\nad close\ncall Gamemng.pause\nwait 1\n");
}
BENCHMARK(BM_PausedLevelCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
