#include <benchmark/benchmark.h>

#include <cmath>

#include "driving/level_description.hpp"
#include "driving/level_loader.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// A course of 34 obstacles times the argument (x30 is about the largest shipped course, x100
// a designer's stress course), cones, boxes and barriers in rows.
LevelDescription course_of(int times) {
    LevelDescription level;
    level.level = 1;
    const int count = 34 * times;
    for (int i = 0; i < count; ++i) {
        LevelDescription::Obstacle o;
        o.kind = static_cast<LevelDescription::ObstacleKind>(i % 3);
        o.position = {static_cast<float>(i % 60) * 2.5f, 0.0f, static_cast<float>(i / 60) * 2.5f};
        o.yaw = static_cast<float>(i * 7 % 360);
        level.obstacles.push_back(o);
    }
    level.finish.position = {0.0f, 1.0f, -10.0f};
    level.finish.size = {6.0f, 2.0f, 4.0f};
    return level;
}

// One course built, shown for a frame (its bodies enter the physics world) and destroyed, as
// a level is played and left. Building linear in the obstacles keeps `ns_per_obstacle` flat
// over the series.
void BM_CourseBuild(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    const LevelDescription level = course_of(times);
    engine::Application app(1, true);
    app.register_scene(0, [](engine::Scene&) {});
    app.load_scene(0);
    app.frame(0.0f);
    engine::Scene& scene = *app.scene();
    for (auto _ : state) {
        engine::SceneObject& holder = scene.create_object("Courses");
        build_course(scene, holder, level);
        app.frame(0.0f);
        scene.destroy(holder);
        app.frame(0.0f);
    }
    const double obstacles = static_cast<double>(level.obstacles.size());
    state.counters["obstacles"] = obstacles;
    state.counters["ns_per_obstacle"] = benchmark::Counter(
        obstacles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CourseBuild)->Arg(1)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
// Fixed counts for bench/frame_instructions.sh (BM_CourseBuild/30 10 30, BM_CourseBuild/100 3 9).
BENCHMARK(BM_CourseBuild)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseBuild)->Arg(30)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseBuild)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseBuild)->Arg(100)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
