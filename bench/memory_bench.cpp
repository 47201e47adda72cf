#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/app/window_test_display.hpp"
#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"
#include "bare_window.hpp"
#include "child_sample.hpp"
#include "platform/app/window.hpp"
#include "platform/render/gl_renderer.hpp"

namespace {

struct Memory {
    double peak_mb = -1.0;  // VmHWM
    double anon_mb = -1.0;  // RssAnon at the end
};

double status_mb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream rest(line.substr(field.size() + 1));
            double kb = 0.0;
            rest >> kb;
            return kb / 1024.0;
        }
    }
    return -1.0;
}

Memory now() {
    return {status_mb("VmHWM"), status_mb("RssAnon")};
}

// In a fresh process, so each side's peak is its own.
Memory in_child(const std::function<Memory()>& sample) {
    return sample_in_child(sample, Memory{});
}

constexpr int frames_drawn = 30;

// A bare SDL window with a GL 3.3 context clearing 30 frames at 1280 x 720.
Memory bare_window() {
    if (!bare_window_frames(frames_drawn)) return {};
    return now();
}

// The real game on level 1 (past the tutorial) for three seconds, then 30 frames drawn at
// 1280 x 720, keeping its linked shader programs in `programs` as the game keeps them in its
// data folder.
Memory game_level(const std::filesystem::path& programs) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("conedrive_memory_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "level.scn";
    std::ofstream(script) << "load 1\nframes 3\ncall Gamemng.ontutplay\ncall Gamemng.Play\n"
                             "frames 3\ncall Gamemng.onlevelclick 0\nwait 3\n";
    ScenarioOptions options;
    options.script = script;
    options.data_dir = dir / "data";
    Memory m;
    options.after = [&m, &programs](GameSession& session) {
        engine::Application& app = session.app();
        app.log().set_echo(false);
        engine::WindowConfig config;
        config.vsync_count = 0;
        std::string error;
        std::unique_ptr<engine::Window> window = engine::Window::open(config, error);
        engine::GlRenderer renderer(app.log(), programs);
        if (!window) return 1;
        renderer.init();
        for (int i = 0; i < frames_drawn; ++i) {
            app.frame(1.0f / 60.0f);
            renderer.render(app.scene(), window->drawable_size());
            window->swap();
        }
        glFinish();
        m = now();
        return 0;
    };
    std::ostringstream out;
    const int rc = run_scenario(options, out);
    std::filesystem::remove_all(dir);
    return rc == 0 ? m : Memory{};
}

// Peak resident memory of a level against a bare window's, each in its own process; the
// goal is at most 30 MB between them. The game's first start builds its shader programs
// and keeps them; every later start reads them back, which is the figure. Run it on its
// own: it forks.
void BM_LevelMemoryVsBareWindow(benchmark::State& state) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    const auto programs = std::filesystem::temp_directory_path() /
                          ("conedrive_memory_bench_programs_" + std::to_string(getpid()));
    Memory bare, first, level;
    for (auto _ : state) {
        std::filesystem::remove_all(programs);
        bare = in_child(bare_window);
        first = in_child([&programs] { return game_level(programs); });
        level = in_child([&programs] { return game_level(programs); });
        if (bare.peak_mb < 0.0 || first.peak_mb < 0.0 || level.peak_mb < 0.0) {
            state.SkipWithError("a side did not run");
            break;
        }
    }
    std::filesystem::remove_all(programs);
    state.counters["bare_peak_mb"] = bare.peak_mb;
    state.counters["level_peak_mb"] = level.peak_mb;
    state.counters["peak_above_bare_mb"] = level.peak_mb - bare.peak_mb;
    state.counters["first_start_above_bare_mb"] = first.peak_mb - bare.peak_mb;
    state.counters["bare_anon_mb"] = bare.anon_mb;
    state.counters["level_anon_mb"] = level.anon_mb;
}
BENCHMARK(BM_LevelMemoryVsBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
