/*
 * Fills a scene with mesh renderers, has the queue collect it, and checks the batches, instances
 * and counts that come out. The fixture's helpers put every renderer on an object of its own and
 * return it, so a test can change it before collecting. Results are read after collect, which
 * gathers the scene as it stands at that moment. Four tests pass no camera, so the counts depend
 * on the renderers alone; the culling test passes the scene's main camera.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::MeshShape;

class RenderQueueTest : public ::testing::Test {
protected:
    engine::MeshRenderer& add(const engine::Mesh* mesh, glm::vec3 at,
                              std::shared_ptr<engine::Material> m = nullptr) {
        engine::SceneObject& o = scene.create_object("o");
        o.transform().set_local_position(at);
        return o.add_component<engine::MeshRenderer>(mesh, std::move(m));
    }
    engine::MeshRenderer& add(MeshShape shape, glm::vec3 at,
                              std::shared_ptr<engine::Material> m = nullptr) {
        // Passed by address: the batch test finds the cylinder and plane batches by comparing mesh
        // pointers with what the library returns again later.
        return add(&engine::MeshLibrary::get(shape), at, std::move(m));
    }
    engine::Camera& camera_at(glm::vec3 p) {
        engine::SceneObject& o = scene.create_object("Camera");
        // The culling test asks for the camera through Camera::main, not through the reference
        // returned here, so the object needs this tag.
        o.set_tag(engine::Camera::main_tag);
        o.transform().set_local_position(p);
        return o.add_component<engine::Camera>();
    }

    // A mesh of the test's own, as a game adds its car.
    static engine::Mesh car() {
        engine::Mesh m("test_car");
        m.add_vertex({{-1.0f, 0.0f, -2.0f}});
        m.add_vertex({{1.0f, 1.0f, 2.0f}});
        m.add_vertex({{1.0f, 0.0f, -2.0f}});
        m.add_triangle(0, 1, 2);
        return m;
    }

    // Declared before the scene, which is constructed from it; members are initialised in this
    // order.
    engine::GameTime time;
    engine::Scene scene{time, 0};
    engine::RenderQueue queue;
    // A member, so that the address given to renderers holds for the whole test.
    const engine::Mesh own = car();
};

// Three hundred obstacles of two meshes in many colours are still two draws.
TEST_F(RenderQueueTest, ALevelOfHundredsOfObstaclesIsAHandfulOfBatches) {
    auto floor = engine::Material::make("Floor", glm::vec4(1.0f), "checker");
    add(MeshShape::plane, {0, 0, 0}, floor);
    for (int i = 0; i < 300; ++i) {
        // Seven reds are shared out over 300 separate materials, so neither the colour nor the
        // material object may split a batch.
        const glm::vec4 color(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.2f, 1.0f);
        add(i % 2 == 0 ? MeshShape::cylinder : MeshShape::box, {0.0f, 0.0f, 5.0f + i},
            engine::Material::make("Obstacle", color));
    }
    add(&own, {0, 0, 0});
    queue.collect(scene, nullptr);
    // One floor, 300 obstacles and the test's own mesh make 302; plane, cylinder, box and own mesh
    // make the four batches.
    EXPECT_EQ(queue.drawn(), 302u);
    EXPECT_EQ(queue.batch_count(), 4u);
    std::size_t cylinders = 0;
    for (const auto& b : queue.batches()) {
        if (b.mesh == &engine::MeshLibrary::get(MeshShape::cylinder))
            cylinders = b.instances.size();
        if (b.mesh == &engine::MeshLibrary::get(MeshShape::plane)) {
            EXPECT_EQ(b.texture, "checker");
        }
    }
    EXPECT_EQ(cylinders, 150u);
}

TEST_F(RenderQueueTest, InstancesCarryTheirPoseAndPaint) {
    auto paint = engine::Material::make("Paint", {0.1f, 0.2f, 0.9f, 1.0f});
    paint->set_color("_CandyColor", {1.0f, 1.0f, 0.0f, 1.0f});
    paint->tiling = {4.0f, 2.0f};
    add(&own, {1.0f, 2.0f, 3.0f}, paint);
    queue.collect(scene, nullptr);
    ASSERT_EQ(queue.batch_count(), 1u);
    const engine::DrawInstance& inst = queue.batches().front().instances.front();
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(glm::vec3(inst.model[3]), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(inst.color, paint->color);
    EXPECT_EQ(inst.candy_color, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(glm::vec2(inst.tiling), glm::vec2(4.0f, 2.0f));
}

TEST_F(RenderQueueTest, HiddenRenderersAndInactiveObjectsAreLeftOut) {
    // Three of four boxes drop out, each for one reason: a disabled renderer, an inactive object,
    // a null mesh.
    add(MeshShape::box, {0, 0, 10}).set_enabled(false);
    add(MeshShape::box, {0, 0, 10}).object().set_active(false);
    add(MeshShape::box, {0, 0, 10}).set_mesh(static_cast<const engine::Mesh*>(nullptr));
    add(MeshShape::box, {0, 0, 10});
    queue.collect(scene, nullptr);
    EXPECT_EQ(queue.drawn(), 1u);
}

TEST_F(RenderQueueTest, ACameraCullsWhatIsOutsideItsView) {
    camera_at({0.0f, 1.0f, 0.0f});
    add(MeshShape::cylinder, {0, 0, 20});    // ahead
    add(MeshShape::cylinder, {0, 0, -20});   // behind
    add(MeshShape::cylinder, {500, 0, 20});  // far off to the side
    engine::MeshRenderer& near_edge = add(MeshShape::box, {0, 0, 0.5f});
    // Scaled after the renderer was added, so culling has to use the transform as it is at
    // collect.
    near_edge.object().transform().set_local_scale({10.0f, 1.0f, 1.0f});  // straddles the view
    queue.collect(scene, engine::Camera::main(scene));
    EXPECT_EQ(queue.drawn(), 2u);
    EXPECT_EQ(queue.culled(), 2u);
}

TEST_F(RenderQueueTest, BatchesAreReusedFrameToFrame) {
    add(MeshShape::cylinder, {0, 0, 5});
    queue.collect(scene, nullptr);
    queue.collect(scene, nullptr);
    // Instances left over from the first collect would show here as two.
    EXPECT_EQ(queue.batches().size(), 1u);
    EXPECT_EQ(queue.batches().front().instances.size(), 1u);
}

}  // namespace
