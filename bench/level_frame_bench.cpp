#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "headless_game.hpp"

namespace {

// The real game scene with all 80 courses loaded, one level started and driving: what a
// player's headless frame costs. Instructions a frame come from callgrind (see README).
void BM_LevelFrame(benchmark::State& state) {
    with_headless_game(state, "conedrive_level_frame_bench",
                       "load 1\nframes 3\ncall Gamemng.onlevelclick 1\nwait 3\n",
                       [&state](GameSession& session) {
                           engine::Application& app = session.app();
                           const std::size_t before = heap_allocations();
                           for (auto _ : state) app.run_headless_frames(1);
                           state.counters["allocs_per_frame"] =
                               benchmark::Counter(static_cast<double>(heap_allocations() - before) /
                                                  static_cast<double>(state.iterations()));
                           return 0;
                       });
}
BENCHMARK(BM_LevelFrame);
// Fixed counts, so that callgrind's totals of the two differ by 800 frames and nothing else.
BENCHMARK(BM_LevelFrame)->Iterations(200);
BENCHMARK(BM_LevelFrame)->Iterations(1000);

}  // namespace
