#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "flow/gamemng.hpp"
#include "headless_game.hpp"
#include "platform/analytics/local_analytics_service.hpp"

namespace {

double rss_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0.0;
}

// A headless session as the scenario runner leaves it (the log, the analytics events and
// the ad calls kept for its checks), playing level 1 over and over: into the level, pause,
// home, Play. Its RSS after the first 300 cycles against the end, per cycle, and over the
// last third alone.
void BM_LongPlayMemory(benchmark::State& state) {
    const int cycles = static_cast<int>(state.range(0));
    with_headless_game(
        state, "conedrive_long_play_bench", "load 1\nframes 3\n",
        [&state, cycles](GameSession& session) {
            engine::Application& app = session.app();
            auto cycle = [&app] {
                Gamemng* gm = Gamemng::newinstance;
                if (gm == nullptr) return;
                gm->onlevelclick(0);
                app.run_headless_frames(180);
                gm->pause();
                gm->onpausehome();
                app.run_headless_frames(186);
                gm->Play();
                app.run_headless_frames(2);
            };
            const int warm_up = 300;
            const int last_third = cycles - (cycles - warm_up) / 3;
            double warm = 0.0;
            double late = 0.0;
            for (auto _ : state) {
                for (int i = 0; i < warm_up; ++i) cycle();
                warm = rss_kb();
                for (int i = warm_up; i < last_third; ++i) cycle();
                late = rss_kb();
                for (int i = last_third; i < cycles; ++i) cycle();
            }
            const double end = rss_kb();
            state.counters["rss_mb_warm"] = warm / 1024.0;
            state.counters["rss_mb_end"] = end / 1024.0;
            state.counters["kb_per_cycle"] = (end - warm) / static_cast<double>(cycles - warm_up);
            state.counters["kb_per_cycle_last_third"] =
                (end - late) / static_cast<double>(cycles - last_third);
            state.counters["log_lines_kept"] = static_cast<double>(app.log().lines().size());
            state.counters["events_kept"] =
                static_cast<double>(session.analytics().events().size());
            return 0;
        });
}
BENCHMARK(BM_LongPlayMemory)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
