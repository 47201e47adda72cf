#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "support/mesh_winding.hpp"

namespace {

using engine::MeshShape;

struct ShapeCase {
    MeshShape shape;
    glm::vec3 min;
    glm::vec3 max;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << engine::mesh_shape_name(c.shape);
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// The sizes the shapes promise, since level files and colliders are sized to them.
INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    ::testing::Values(ShapeCase{MeshShape::box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}));

TEST_P(MeshShapes, HaveTheirDocumentedSize) {
    const engine::Mesh& m = engine::MeshLibrary::get(GetParam().shape);
    const float tol = 0.02f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.bounds().min[i], GetParam().min[i], tol) << "axis " << i;
        EXPECT_NEAR(m.bounds().max[i], GetParam().max[i], tol) << "axis " << i;
    }
}

TEST_P(MeshShapes, FrontFacesWindTheWayTheirNormalsPoint) {
    const engine::Mesh& m = engine::MeshLibrary::get(GetParam().shape);
    ASSERT_GT(m.triangle_count(), 0u);
    EXPECT_EQ(test_support::wrongly_wound_triangle(m), std::nullopt);
}

TEST(MeshLibrary, FindsShapesByNameAndKeepsAddedMeshes) {
    EXPECT_EQ(engine::MeshLibrary::find("box"), &engine::MeshLibrary::get(MeshShape::box));
    EXPECT_EQ(engine::MeshLibrary::find("pylon"), nullptr);
    engine::Mesh ramp("test_ramp");
    ramp.add_vertex({{0, 0, 0}});
    const engine::Mesh* added = engine::MeshLibrary::add(ramp);
    EXPECT_EQ(engine::MeshLibrary::find("test_ramp"), added);
}

TEST(Bounds, TransformedBoxStaysAroundTheMovedCorners) {
    engine::Bounds b;
    b.grow({-1.0f, 0.0f, -2.0f});
    b.grow({1.0f, 1.0f, 2.0f});
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2.0f));
    const engine::Bounds t = b.transformed(m);
    EXPECT_NEAR(t.min.x, 6.0f, 1e-4f);
    EXPECT_NEAR(t.max.x, 14.0f, 1e-4f);
    EXPECT_NEAR(t.min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(t.max.z, 2.0f, 1e-4f);
    EXPECT_NEAR(t.max.y, 2.0f, 1e-4f);
    EXPECT_TRUE(engine::Bounds{}.transformed(m).empty());
}

TEST(MeshRenderer, WorldBoundsFollowTheObjectAndItsParents) {
    engine::GameTime time;
    engine::Scene scene(time, 0);
    engine::SceneObject& parent = scene.create_object("Course");
    parent.transform().set_local_position({0.0f, 0.0f, 100.0f});
    engine::SceneObject& o = scene.create_object("Barrier", &parent);
    o.transform().set_local_scale({2.0f, 1.0f, 0.5f});
    o.transform().set_local_position({3.0f, 0.5f, 0.0f});
    auto& r = o.add_component<engine::MeshRenderer>(MeshShape::box);
    const engine::Bounds b = r.world_bounds();
    EXPECT_NEAR(b.min.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.min.z, 99.75f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
    EXPECT_TRUE(r.visible());
    r.set_enabled(false);
    EXPECT_FALSE(r.visible());
    EXPECT_TRUE(engine::MeshRenderer().world_bounds().empty());
}

TEST(Material, PaintSlotsByName) {
    auto m = engine::Material::make("Body", {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(m->get_color("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(m->get_color("_CandyColor"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(m->set_color("_CandyColor", {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(m->candy_color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(m->set_color("_EmissionColor", {0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(m->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(MeshRenderer, SwappingMaterialsKeepsTheOriginalToGiveBack) {
    auto own = engine::Material::make("Cone", {1.0f, 0.5f, 0.0f, 1.0f});
    auto warning = engine::Material::make("Warning", {1.0f, 0.0f, 0.0f, 1.0f});
    engine::MeshRenderer r(MeshShape::cylinder, own);
    const std::shared_ptr<engine::Material> original = r.shared_material();
    r.set_material(warning);
    EXPECT_EQ(r.draw_material(), warning.get());
    r.set_material(original);
    EXPECT_EQ(r.draw_material(), own.get());
    engine::MeshRenderer bare;
    EXPECT_EQ(bare.draw_material(), nullptr);
    bare.material().set_color("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_NE(bare.draw_material(), nullptr);
    EXPECT_EQ(bare.draw_material()->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace
