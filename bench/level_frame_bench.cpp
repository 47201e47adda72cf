#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "alloc_counter.hpp"
#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"

namespace {

// The real game scene with all 80 courses loaded, one level started and driving: what a
// player's headless frame costs. Instructions a frame come from callgrind (see README).
void BM_LevelFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "conedrive_level_frame_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "level.scn";
    std::ofstream(script) << "load 1\nframes 3\ncall Gamemng.onlevelclick 1\nwait 3\n";
    ScenarioOptions options;
    options.script = script;
    options.data_dir = dir / "data";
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
    if (run_scenario(options, out) != 0) state.SkipWithError(out.str().c_str());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame);
// Fixed counts, so that callgrind's totals of the two differ by 800 frames and nothing else.
BENCHMARK(BM_LevelFrame)->Iterations(200);
BENCHMARK(BM_LevelFrame)->Iterations(1000);

}  // namespace
