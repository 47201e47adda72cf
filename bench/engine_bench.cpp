/*
 * Measures what the framework itself costs a frame, using headless applications whose components
 * do next to nothing. Each benchmark registers a scene, loads it and runs one untimed frame, so
 * that loading and starting stay out of the figures. The timed loops then walk live components,
 * walk a few among many that cannot run, or queue delayed calls and let them fire.
 */
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "platform/app/application.hpp"

namespace {

// Overrides both per-frame steps with empty bodies, so the time left is that of reaching and
// calling them.
class Empty final : public engine::Component {
public:
    void on_update() override {}
    void on_late_update() override {}
};

class Caller final : public engine::Component {
public:
    int fired = 0;
    void fire() { ++fired; }
};

// One frame of 1,000 components whose steps do nothing: the cost of the lifecycle walk.
void BM_FrameOf1000Components(benchmark::State& state) {
    engine::Application app(1, true);
    app.register_scene(1, [](engine::Scene& scene) {
        // 100 objects of 10 components make the 1,000 that the per-component counter is scaled by;
        // change them together.
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = scene.create_object("o");
            for (int k = 0; k < 10; ++k) o.add_component<Empty>();
        }
    });
    app.load_scene(1);
    app.run_headless_frames(1);  // the load and the starts
    // Read after the warm-up frame, so that building the scene does not count towards the
    // allocations per frame.
    const std::size_t before = heap_allocations();
    for (auto _ : state) app.run_headless_frames(1);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["ns_per_component"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Components);

// 20 live components among N that cannot run: half under inactive courses, half disabled
// on active objects. The frame should cost the same whatever N is.
void BM_FrameOf20LiveAmongInactive(benchmark::State& state) {
    const auto inactive = static_cast<int>(state.range(0));
    engine::Application app(1, true);
    app.register_scene(1, [inactive](engine::Scene& scene) {
        for (int i = 0; i < 20; ++i) scene.create_object("live").add_component<Empty>();
        // Each turn adds 200 components, 100 under an inactive parent and 100 disabled, so 15,000
        // takes 75 turns. The division rounds down, so an argument that is no multiple of 200
        // would build fewer than the counter reports.
        for (int c = 0; c < inactive / 200; ++c) {
            engine::SceneObject& course = scene.create_object("course");
            course.set_active(false);
            for (int k = 0; k < 100; ++k) {
                scene.create_object("cone", &course).add_component<Empty>();
            }
            engine::SceneObject& shown = scene.create_object("shown");
            for (int k = 0; k < 100; ++k) shown.add_component<Empty>().set_enabled(false);
        }
    });
    app.load_scene(1);
    app.run_headless_frames(1);
    for (auto _ : state) app.run_headless_frames(1);
    state.counters["inactive"] = static_cast<double>(inactive);
}
BENCHMARK(BM_FrameOf20LiveAmongInactive)->Arg(0)->Arg(15000);

// Scheduling 10,000 delayed calls and firing them all in one frame.
void BM_Schedule_And_Fire_10000_DelayedCalls(benchmark::State& state) {
    engine::Application app(1, true);
    app.register_scene(
        1, [](engine::Scene& scene) { scene.create_object("caller").add_component<Caller>(); });
    app.load_scene(1);
    app.run_headless_frames(1);
    Caller& c = *app.scene()->find_component<Caller>();
    for (auto _ : state) {
        // Delays cycle from 0 to 0.096 s, call 97 starting again at 0, so they are not queued in
        // the order they fall due. All are shorter than the 0.2 s frame below; a longer one would
        // leave calls over for the next iteration.
        for (int i = 0; i < 10000; ++i) c.call_after(0.001 * (i % 97), &Caller::fire);
        app.frame(0.2f);
    }
    benchmark::DoNotOptimize(c.fired);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule_And_Fire_10000_DelayedCalls);

}  // namespace
