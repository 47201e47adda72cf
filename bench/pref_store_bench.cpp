/*
 * Times reads and writes of a PrefStore on disk with Google Benchmark. Each benchmark builds its
 * BenchStore outside the timed loop, so opening and filling the store stay out of the figures,
 * then steps round a list of six keys. The two read benchmarks share one loop and differ only in
 * their keys. The write benchmark also keeps its own samples, and reports no percentiles from them
 * if the store's log holds an error.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"

namespace {

namespace fs = std::filesystem;

// As many keys as a frame reads.
constexpr std::array<std::string_view, 6> present_keys = {"coins",     "level", "sound",
                                                          "vibration", "music", "controls"};
// The constructor below writes "level2_stars" but not "level2"; these stay misses only while
// neither it nor present_keys uses one of them.
constexpr std::array<std::string_view, 6> absent_keys = {"coins2",     "level2", "sound2",
                                                         "vibration2", "music2", "controls2"};

// A store on disk in a folder of its own, holding about as many keys as a played-through game.
struct BenchStore {
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "pref-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        log.set_echo(false);
        store = engine::PrefStore::open(dir, log);
        for (int i = 0; i < 200; ++i) store->set("level" + std::to_string(i) + "_stars", i);
        for (const auto key : present_keys) store->set(key, 1);
    }
    ~BenchStore() {
        // The store is closed before its folder goes and while log, which it was opened with,
        // still exists. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    engine::Log log;
    std::unique_ptr<engine::PrefStore> store;
};

void get_each(benchmark::State& state, const std::array<std::string_view, 6>& keys) {
    const BenchStore bench;
    const engine::PrefStore& store = *bench.store;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}

void BM_PrefStoreGetHit(benchmark::State& state) {
    get_each(state, present_keys);
}
BENCHMARK(BM_PrefStoreGetHit);

void BM_PrefStoreGetMiss(benchmark::State& state) {
    get_each(state, absent_keys);
}
BENCHMARK(BM_PrefStoreGetMiss);

// Each set is timed on its own too, so the per-write median shows past the occasional
// checkpoint that the mean takes in.
void BM_PrefStoreSet(benchmark::State& state) {
    BenchStore bench;
    engine::PrefStore& store = *bench.store;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.set(present_keys[i], ++value);
        const auto end = std::chrono::steady_clock::now();
        // Sampling stops once the reserved space (at least 65536) is full, so the vector never
        // reallocates during the run; later writes still run but are left out of the percentiles.
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        i = i + 1 == present_keys.size() ? 0 : i + 1;
    }
    const auto& lines = bench.log.lines();
    const auto failed = std::find_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::error;
    });
    if (failed != lines.end()) {
        state.SkipWithError(failed->text.c_str());
        return;
    }
    if (micros.empty()) return;
    // nth_element puts at this position the sample a full sort would leave there. With 10 samples
    // the median is index 5, the upper of the middle two; with 65536 the p99 is index 64880.
    const auto middle = micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2);
    std::nth_element(micros.begin(), middle, micros.end());
    state.counters["median_us"] = *middle;
    const auto p99 = micros.begin() + static_cast<std::ptrdiff_t>(micros.size() * 99 / 100);
    std::nth_element(micros.begin(), p99, micros.end());
    state.counters["p99_us"] = *p99;
}
BENCHMARK(BM_PrefStoreSet)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
