/*
 * Measures what one headless frame costs with 200 waypoint-following cars in the scene. The scene
 * is built by a registered callback when it is loaded, one untimed frame runs, and then each
 * iteration steps a single frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "driving/move_with_waypoint.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// 200 cars, each on a loop of six waypoints of its own, stepped one 60 Hz frame at a time;
// the figure includes the frame's own walk over the 200 components.
void BM_Traffic_200Cars(benchmark::State& state) {
    constexpr int cars = 200;
    engine::Application app(1, true);
    app.register_scene(0, [](engine::Scene& scene) {
        engine::SceneObject& traffic = scene.create_object("Traffic");
        for (int i = 0; i < cars; ++i) {
            // A grid of 20 columns and 10 rows, 40 apart: car 47 is centred on (280, 0, 80). Loops
            // reach 12 along x and 8 along z, so they don't overlap.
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
                // About a sixth of a turn in radians; waypoint 3 lands practically where the car
                // starts.
                const float a = static_cast<float>(k) * 1.0472f;
                engine::SceneObject& point = scene.create_object("Waypoint", &route);
                point.transform().set_position(
                    centre + glm::vec3(std::cos(a) * 12.0f, 0.0f, std::sin(a) * 8.0f));
                mover.waypoints.push_back(&point);
            }
        }
    });
    app.load_scene(0);
    app.run_headless_frames(1);
    for (auto _ : state) app.run_headless_frames(1);
    // Inverting the rate gives time per car per frame: a 100 microsecond frame shows as 0.5
    // microseconds.
    state.counters["per_car"] = benchmark::Counter(
        cars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Traffic_200Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
