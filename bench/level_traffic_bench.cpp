#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "alloc_counter.hpp"
#include "app/content_folder.hpp"
#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"

namespace {

// The game's content with level 2 given `cars` traffic cars, each on a square loop of its
// own in rows ahead of the course's fence, so they pass in and out of the follow camera's
// view without ever reaching the player's car.
bool content_with_traffic(const std::filesystem::path& dir, int cars, std::string& error) {
    const auto found = find_content_folder(error);
    if (!found) return false;
    std::filesystem::copy(*found, dir, std::filesystem::copy_options::recursive);
    const auto file = dir / "levels" / "level_02.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string level = text.str();
    const auto end = level.rfind('}');
    if (end == std::string::npos) {
        error = "level_02.json has no closing brace";
        return false;
    }
    std::ostringstream traffic;
    traffic << ",\n\"traffic\": [";
    for (int i = 0; i < cars; ++i) {
        const float x = -57.0f + static_cast<float>(i % 20) * 6.0f;
        const float z = 75.0f + static_cast<float>(i / 20) * 12.0f;
        traffic << (i ? ",\n" : "\n") << "{\"route\": [[" << x << ", 0, " << z << "], [" << x
                << ", 0, " << z + 8.0f << "], [" << x + 3.0f << ", 0, " << z + 8.0f << "], ["
                << x + 3.0f << ", 0, " << z << "]], \"speed\": 4, \"turn\": 3, \"arrival\": 1.5}";
    }
    traffic << "]\n";
    level.insert(end, traffic.str());
    std::ofstream(file) << level;
    return true;
}

// The real game scene, level 2 driving as in BM_LevelFrame, its course holding the argument's
// traffic cars: instructions a car come from callgrind's figures of /200 and /0 (see README).
void BM_LevelTraffic(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "conedrive_level_traffic_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!content_with_traffic(dir / "content", cars, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto script = dir / "frames.scn";
    std::ofstream(script) << "load 1\nframes 3\ncall Gamemng.onlevelclick 1\nwait 3\n";
    ScenarioOptions options;
    options.script = script;
    options.data_dir = dir / "data";
    options.content_dir = dir / "content";
    options.after = [&state](GameSession& session) {
        engine::Application& app = session.app();
        const std::size_t before = heap_allocations();
        for (auto _ : state) app.run_headless_frames(1);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(heap_allocations() - before) /
                               static_cast<double>(state.iterations()));
        return 0;
    };
    std::ostringstream out;
    if (run_scenario(options, out) != 0) {
        state.SkipWithError(("the game did not run its frames: " + out.str()).c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelTraffic)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
// Fixed counts for callgrind, as BM_LevelFrame's.
BENCHMARK(BM_LevelTraffic)->Arg(0)->Iterations(200);
BENCHMARK(BM_LevelTraffic)->Arg(0)->Iterations(1000);
BENCHMARK(BM_LevelTraffic)->Arg(200)->Iterations(200);
BENCHMARK(BM_LevelTraffic)->Arg(200)->Iterations(1000);

}  // namespace
