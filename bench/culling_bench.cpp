/*
 * Times view culling at two levels. The first pair of benchmarks tests the same scattered boxes
 * against the same frustum, in one batch and then box by box, so their in_view counters can be
 * compared. The second pair builds a headless scene through CullingScene and calls the culling
 * component's Check directly, leaving the rest of a frame out of the timing.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "driving/lfc.hpp"
#include "platform/app/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_frustum.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"

namespace {

struct Box {
    glm::vec3 center;
    glm::vec3 half_size;
};

// 10,000 boxes of obstacle size scattered over a 400 m square around the camera, so that
// some are in view, some cross its planes and most lie outside one plane or another.
std::vector<Box> scattered_boxes() {
    std::vector<Box> boxes;
    boxes.reserve(10000);
    std::uint32_t seed = 12345u;
    // The product wraps modulo 2^32, and the shift keeps the upper 24 bits, which a float holds
    // exactly. Dividing by 2^24 therefore gives a value from 0 up to but never reaching 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 10000; ++i) {
        const glm::vec3 c(next() * 400.0f - 200.0f, next() * 6.0f, next() * 400.0f - 200.0f);
        // Half sizes run from 0.3 to 1.3, so a box's edges are 0.6 to 2.6 m long.
        boxes.push_back({c, glm::vec3(0.3f + next(), 0.3f + next(), 0.3f + next())});
    }
    return boxes;
}

// Projection times view takes world points to clip space, so the planes are in world space like
// the box centres. The far plane at 1000 m rejects none of the scattered boxes, which lie within
// about 300 m of the eye; the other planes do the culling.
engine::CameraFrustum driving_view() {
    const glm::vec3 eye(3.0f, 2.5f, -6.0f);
    const glm::quat turn = engine::Transform::from_euler({12.0f, 20.0f, 0.0f});
    const glm::mat4 view = glm::lookAtLH(eye, eye + turn * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    return engine::CameraFrustum::from_matrix(projection * view);
}

// The pass a renderer makes: bounds kept coordinate by coordinate, all tested at once.
void BM_ViewVolumePass_10000Boxes(benchmark::State& state) {
    std::vector<float> cx, cy, cz, hx, hy, hz;
    for (const Box& b : scattered_boxes()) {
        cx.push_back(b.center.x), cy.push_back(b.center.y), cz.push_back(b.center.z);
        hx.push_back(b.half_size.x), hy.push_back(b.half_size.y), hz.push_back(b.half_size.z);
    }
    const engine::CameraFrustum::Boxes boxes{cx, cy, cz, hx, hy, hz};
    // Sized once, one byte a box, so the timed loop does not allocate it.
    std::vector<std::uint8_t> in_view(boxes.size());
    std::size_t visible = 0;
    for (auto _ : state) {
        // Built anew on each pass, as for a camera that moves, so its cost is part of the per-box
        // figure.
        const engine::CameraFrustum planes = driving_view();
        visible = planes.sees_boxes(boxes, in_view);
        benchmark::DoNotOptimize(in_view.data());
    }
    state.counters["in_view"] = static_cast<double>(visible);
    // The library multiplies the count by the iterations, divides by the time and inverts the
    // result, which gives time per box: a pass of 50 us over 10,000 boxes reads as 5 ns.
    state.counters["per_box"] = benchmark::Counter(
        static_cast<double>(boxes.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ViewVolumePass_10000Boxes)->Unit(benchmark::kMicrosecond);

// One box at a time, as the culling component asks for each of its objects.
void BM_ViewVolumeOneByOne_10000Boxes(benchmark::State& state) {
    const std::vector<Box> boxes = scattered_boxes();
    std::size_t visible = 0;
    for (auto _ : state) {
        const engine::CameraFrustum planes = driving_view();
        // Reset on each pass, so the counter reports one pass and not the sum of them all.
        visible = 0;
        for (const Box& b : boxes) visible += planes.sees_box_centered(b.center, b.half_size);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["in_view"] = static_cast<double>(visible);
    state.counters["per_box"] = benchmark::Counter(
        static_cast<double>(boxes.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ViewVolumeOneByOne_10000Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The culling component over `n` tagged boxes scattered round the camera, as a course's
// obstacles are: one pass a frame while the camera turns, and while it stands still.
class CullingScene {
public:
    // The scene builder captures this and fills in camera and lfc when it runs, so the object must
    // stay at its address. The single frame at the end has the scene up and both pointers set
    // before a benchmark uses them.
    explicit CullingScene(int n) {
        app.log().set_echo(false);
        app.register_scene(0, [this, n](engine::Scene& scene) {
            camera = &scene.create_object("Camera");
            camera->set_tag(engine::Camera::main_tag);
            camera->add_component<engine::Camera>();
            engine::SceneObject& course = scene.create_object("Obstacles");
            std::uint32_t seed = 777u;
            auto next = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
            };
            // The side grows with the square root of n, which keeps the density at one box per 16
            // square metres: 10,000 boxes cover a square of 400 m, 100,000 one of about 1265 m.
            const float spread = 4.0f * std::sqrt(static_cast<float>(n));
            for (int i = 0; i < n; ++i) {
                engine::SceneObject& o = scene.create_object("Box", &course);
                o.set_tag("Finish");
                o.transform().set_position(
                    {(next() - 0.5f) * spread, next() * 2.0f, (next() - 0.5f) * spread});
                o.add_component<engine::MeshRenderer>(engine::MeshShape::box);
            }
            lfc = &scene.create_object("Culling").add_component<LFC>();
            // Must be the tag given to the boxes above, since the component picks its objects by
            // it.
            lfc->ControlTag = "Finish";
        });
        app.load_scene(0);
        app.run_headless_frames(1);  // the culling's start finds the boxes
    }
    engine::Application app{1, true};
    engine::SceneObject* camera = nullptr;
    LFC* lfc = nullptr;
};

void BM_LFC_MovingCamera(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CullingScene s(n);
    float yaw = 0.0f;
    for (auto _ : state) {
        // Turning before each Check means that no pass sees the view of the one before. The
        // transform's own update is timed along with the culling.
        yaw += 0.7f;
        s.camera->transform().set_euler_angles({8.0f, yaw, 0.0f});
        s.lfc->Check(SearchMethod::Static);
    }
    state.counters["visible"] = s.lfc->VisibleObjects;
    state.counters["per_object"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LFC_MovingCamera)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LFC_StillCamera(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CullingScene s(n);
    // An untimed pass first, so that each timed one repeats a view that has already been checked.
    s.lfc->Check(SearchMethod::Static);
    for (auto _ : state) s.lfc->Check(SearchMethod::Static);
    state.counters["per_object"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LFC_StillCamera)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
