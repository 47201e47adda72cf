/*
 * Times the scalar easing function for each curve and the vector form for one, summing a million
 * samples an iteration and reporting the cost of a single call.
 */
#include <benchmark/benchmark.h>

#include "presentation/tween/equations.hpp"

namespace {

// Every curve over a million points of one motion, as a tween samples it frame by frame.
void BM_EasingEveryCurve_1MPoints(benchmark::State& state) {
    const Ease ease = static_cast<Ease>(state.range(0));
    constexpr int points = 1'000'000;
    constexpr float d = 1.5f;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < points; ++i) {
            // Runs from 0 to just short of d: i = 500,000 gives 0.75, the last point 1.4999985.
            const float t = d * static_cast<float>(i) / static_cast<float>(points);
            sum += Equations::Change(t, 250.0f, -500.0f, d, ease);
        }
        // Unless the sum is used, the optimiser may drop the loop.
        benchmark::DoNotOptimize(sum);
    }
    // Time over points times iterations: a 5 ms iteration reads as 5 ns.
    state.counters["per_call"] = benchmark::Counter(
        points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// DenseRange includes both ends, hence the - 1.
BENCHMARK(BM_EasingEveryCurve_1MPoints)
    ->DenseRange(0, ease_count - 1)
    ->Unit(benchmark::kMillisecond);

// The three-component form a tween calls once a frame.
void BM_EasingChangeVector_1MPoints(benchmark::State& state) {
    constexpr int points = 1'000'000;
    const glm::vec3 b(750.0f, 100.0f, 0.0f), c(-500.0f, -100.0f, 0.0f);
    for (auto _ : state) {
        glm::vec3 sum(0.0f);
        for (int i = 0; i < points; ++i) {
            // The duration passed below is 1, so the fraction needs no scaling.
            const float t = static_cast<float>(i) / static_cast<float>(points);
            sum += Equations::ChangeVector(t, b, c, 1.0f, Ease::EaseOutBounce);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_call"] = benchmark::Counter(
        points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EasingChangeVector_1MPoints)->Unit(benchmark::kMillisecond);

}  // namespace
