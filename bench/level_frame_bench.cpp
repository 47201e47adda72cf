#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "alloc_counter.hpp"
#include "app/content_folder.hpp"
#include "headless_game.hpp"

namespace {

constexpr const char* level_2_driving = "load 1\nframes 3\ncall Gamemng.onlevelclick 1\nwait 3\n";

// Frames of the game as it stands, as the benchmark's iterations.
int level_frames(benchmark::State& state, GameSession& session) {
    engine::Application& app = session.app();
    const std::size_t before = heap_allocations();
    for (auto _ : state) app.run_headless_frames(1);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations()));
    return 0;
}

// The real game scene with all 80 courses loaded, one level started and driving: what a
// player's headless frame costs. Instructions a frame come from callgrind (see README).
void BM_LevelFrame(benchmark::State& state) {
    with_headless_game(state, "conedrive_level_frame_bench", level_2_driving,
                       [&state](GameSession& session) { return level_frames(state, session); });
}
BENCHMARK(BM_LevelFrame);
// Fixed counts, so that callgrind's totals of the two differ by 800 frames and nothing else.
BENCHMARK(BM_LevelFrame)->Iterations(200);
BENCHMARK(BM_LevelFrame)->Iterations(1000);

// The game's content with level 2 given `cars` traffic cars on lanes like the shipped levels'
// (80 m straights joined by turns of 4 m, 6.5 m/s), five cars to a lane each starting at a
// point of its own, 40 lanes in two columns and 20 rows ahead of the course's fence: they pass
// in and out of the follow camera's view and never reach the player's car.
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
    const float lane[6][2] = {{-40, -4}, {40, -4}, {44, 0}, {40, 4}, {-40, 4}, {-44, 0}};
    std::ostringstream traffic;
    traffic << ",\n\"traffic\": [";
    for (int i = 0; i < cars; ++i) {
        const int in_lane = i % 5, lane_index = i / 5;
        const float cx = lane_index % 2 == 0 ? -50.0f : 50.0f;
        const float cz = 75.0f + static_cast<float>(lane_index / 2) * 10.0f;
        traffic << (i ? ",\n" : "\n") << "{\"route\": [";
        for (int k = 0; k < 6; ++k) {
            const float* p = lane[(k + in_lane) % 6];
            traffic << (k ? ", [" : "[") << cx + p[0] << ", 0, " << cz + p[1] << "]";
        }
        traffic << "], \"speed\": 6.5, \"turn\": 3, \"arrival\": 2.5}";
    }
    traffic << "]\n";
    level.insert(end, traffic.str());
    std::ofstream(file) << level;
    return true;
}

// The same frame, level 2's course holding the argument's traffic cars: instructions a car come
// from callgrind's figures of /200 and /0 (see README).
void BM_LevelTraffic(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    with_headless_game(
        state, "conedrive_level_traffic_bench", level_2_driving,
        [&state](GameSession& session) { return level_frames(state, session); },
        [cars](const std::filesystem::path& dir, std::string& error) {
            return content_with_traffic(dir, cars, error);
        });
}
BENCHMARK(BM_LevelTraffic)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
// Fixed counts for callgrind, as BM_LevelFrame's.
BENCHMARK(BM_LevelTraffic)->Arg(0)->Iterations(200);
BENCHMARK(BM_LevelTraffic)->Arg(0)->Iterations(1000);
BENCHMARK(BM_LevelTraffic)->Arg(200)->Iterations(200);
BENCHMARK(BM_LevelTraffic)->Arg(200)->Iterations(1000);

}  // namespace
