#include <benchmark/benchmark.h>

#include <cmath>

#include "driving/move_with_waypoint.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// 200 cars, each on a loop of six waypoints of its own, stepped one 60 Hz frame at a time.
void BM_Traffic_200Cars(benchmark::State& state) {
    engine::GameTime time;
    engine::Scene scene(time, 1);
    scene.begin_build();
    engine::SceneObject& traffic = scene.create_object("Traffic");
    constexpr int cars = 200;
    for (int i = 0; i < cars; ++i) {
        const glm::vec3 centre(static_cast<float>(i % 20) * 40.0f, 0.0f,
                               static_cast<float>(i / 20) * 40.0f);
        engine::SceneObject& route = scene.create_object("Route", &traffic);
        engine::SceneObject& car = scene.create_object("Car", &traffic);
        car.transform().set_position(centre + glm::vec3(-12.0f, 0.0f, 0.0f));
        auto& mover = car.add_component<MoveWithWaypoint>();
        mover.moveSpeed = 6.0f;
        mover.rotateSpeed = 3.0f;
        mover.findNextDist = 2.5f;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * 1.0472f;
            engine::SceneObject& point = scene.create_object("Waypoint", &route);
            point.transform().set_position(
                centre + glm::vec3(std::cos(a) * 12.0f, 0.0f, std::sin(a) * 8.0f));
            mover.waypoints.push_back(&point);
        }
    }
    scene.end_build();
    for (auto _ : state) {
        time.advance(1.0f / 60.0f);
        scene.step_behaviours();
    }
    state.counters["per_car"] = benchmark::Counter(
        cars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Traffic_200Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
