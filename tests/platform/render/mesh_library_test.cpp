/*
 * Checks the built-in meshes, the boxes used to cull objects, and the materials a renderer draws
 * with. Shapes are compared with fixed sizes and with their own normals. World bounds are worked
 * out by hand for one transform chain, and then serve as the exact answer that the looser moving
 * box must contain. No window or GL context is opened, since the code tested here works on plain
 * data.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "support/mesh_winding.hpp"

namespace {

using engine::MeshShape;

// The corners a shape's own bounds must have, before any object scales or moves it.
struct ShapeCase {
    MeshShape shape;
    glm::vec3 min;
    glm::vec3 max;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << engine::mesh_shape_name(c.shape);
}

// Each shape listed below runs through every TEST_P of this fixture, so a new shape needs only one
// more line there.
class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// The sizes the shapes promise, since level files and colliders are sized to them.
INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    ::testing::Values(ShapeCase{MeshShape::box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}));

TEST_P(MeshShapes, HaveTheirDocumentedSize) {
    const engine::Mesh& m = engine::MeshLibrary::get(GetParam().shape);
    // The tolerance is absolute: 0.02 is 2% of a unit box's side, and it also lets the plane's
    // height of 0 be off by as much.
    const float tol = 0.02f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.bounds().min[i], GetParam().min[i], tol) << "axis " << i;
        EXPECT_NEAR(m.bounds().max[i], GetParam().max[i], tol) << "axis " << i;
    }
}

TEST_P(MeshShapes, FrontFacesWindTheWayTheirNormalsPoint) {
    const engine::Mesh& m = engine::MeshLibrary::get(GetParam().shape);
    // A mesh without triangles has none wound wrongly, so it would pass the next check without
    // this one.
    ASSERT_GT(m.triangle_count(), 0u);
    EXPECT_EQ(test_support::wrongly_wound_triangle(m), std::nullopt);
}

// A known name gives the very mesh that get() returns, an unknown one gives null, and an added
// mesh is found at the address add() returned. The library is reached without an object, so
// test_ramp can still be there for tests that run later in the process.
TEST(MeshLibrary, FindsShapesByNameAndKeepsAddedMeshes) {
    EXPECT_EQ(engine::MeshLibrary::find("box"), &engine::MeshLibrary::get(MeshShape::box));
    EXPECT_EQ(engine::MeshLibrary::find("pylon"), nullptr);
    engine::Mesh ramp("test_ramp");
    ramp.add_vertex({{0, 0, 0}});
    const engine::Mesh* added = engine::MeshLibrary::add(ramp);
    EXPECT_EQ(engine::MeshLibrary::find("test_ramp"), added);
}

// glm applies the last factor first: scaling by 2 gives x -2 to 2, y 0 to 2 and z -4 to 4. The
// quarter turn about y swaps the x and z extents, and the move by 10 puts x at 6 to 14.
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
    // An empty box has no corners to move, so it must stay empty instead of turning into a box
    // around some point.
    EXPECT_TRUE(engine::Bounds{}.transformed(m).empty());
}

// The unit box scaled by {2, 1, 0.5} has half sizes 1, 0.5 and 0.25. Around x = 3, y = 0.5 and the
// parent's z = 100 that gives x 2 to 4, a top at 1 and a near side at 99.75.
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
    // A renderer with neither mesh nor object must answer with an empty box and not fail.
    EXPECT_TRUE(engine::MeshRenderer().world_bounds().empty());
}

// What moves every frame is culled by a box from its position alone; turned and scaled any way,
// the exact box must stay inside it, or the object would be hidden while in view.
struct MovingCase {
    const char* name;
    glm::vec3 scale;
    // The turn added at each step, so Tumbling stands at {34, 58, 86} in step 2.
    glm::vec3 euler;
};

// A car's box: off the origin, standing on it.
engine::Mesh car_box() {
    // Two opposite corners are enough, as only the bounds are used and no triangle is drawn. The
    // box's centre is {0, 0.7, -0.05}, so turning the car swings it round the object's position.
    engine::Mesh mesh("Car");
    engine::Mesh::Vertex v;
    v.position = {-0.9f, 0.0f, -2.2f};
    mesh.add_vertex(v);
    v.position = {0.9f, 1.4f, 2.1f};
    mesh.add_vertex(v);
    return mesh;
}

class MovingBox : public ::testing::TestWithParam<MovingCase> {};

// Takes the object along x from -350 to 321 in twelve poses and compares both boxes in each. The
// first pose is unturned, and the parent keeps its default transform, the condition under which a
// moving box is given.
TEST_P(MovingBox, HoldsTheExactBoxAtAnyTurn) {
    const engine::Mesh car = car_box();
    engine::GameTime time;
    engine::Scene scene(time, 0);
    engine::SceneObject& course = scene.create_object("Course");
    engine::SceneObject& o = scene.create_object("Car", &course);
    o.transform().set_local_scale(GetParam().scale);
    auto& r = o.add_component<engine::MeshRenderer>(&car);
    for (int step = 0; step < 12; ++step) {
        o.transform().set_pose({-350.0f + step * 61.0f, 0.25f, 720.0f},
                               engine::Transform::from_euler(GetParam().euler * float(step)));
        glm::vec3 centre, half;
        ASSERT_TRUE(r.moving_box(centre, half));
        const engine::Bounds exact = r.world_bounds();
        for (int a = 0; a < 3; ++a) {
            // There is no tolerance here. At z = 720 neighbouring floats are about 0.00006 apart,
            // so the moving box needs room for rounding as well as for the turn.
            EXPECT_LE(centre[a] - half[a], exact.min[a]) << step << " axis " << a;
            EXPECT_GE(centre[a] + half[a], exact.max[a]) << step << " axis " << a;
        }
    }
}

// Mirrored has negative scales: half sizes must still come out positive, or the box would be
// inside out and fail both comparisons.
INSTANTIATE_TEST_SUITE_P(Renderer, MovingBox,
                         ::testing::Values(MovingCase{"Turning", {1, 1, 1}, {0, 31, 0}},
                                           MovingCase{"Tumbling", {1, 1, 1}, {17, 29, 43}},
                                           MovingCase{"Stretched", {2, 0.5f, 3}, {13, 37, 7}},
                                           MovingCase{"Mirrored", {-1, 1, -2}, {0, 53, 11}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a parent turns or scales the object, or there is no mesh, only the exact box will do.
TEST(MovingBoxes, NoneUnderATurnedParentOrWithoutAMesh) {
    const engine::Mesh car = car_box();
    engine::GameTime time;
    engine::Scene scene(time, 0);
    engine::SceneObject& turntable = scene.create_object("Turntable");
    turntable.transform().set_euler_angles({0, 30, 0});
    engine::SceneObject& o = scene.create_object("Car", &turntable);
    auto& r = o.add_component<engine::MeshRenderer>(&car);
    glm::vec3 centre, half;
    EXPECT_FALSE(r.moving_box(centre, half));
    // The same renderer gets its moving box back once the parent is straight again, so the answer
    // must follow the parent's present turn and not the one at creation.
    turntable.transform().set_euler_angles({0, 0, 0});
    EXPECT_TRUE(r.moving_box(centre, half));
    r.set_mesh(nullptr);
    EXPECT_FALSE(r.moving_box(centre, half));
}

// A new material starts with the same colour in both slots, but they are separate: setting the
// candy colour leaves the main one alone. A name without a slot returns false and changes nothing.
TEST(Material, PaintSlotsByName) {
    auto m = engine::Material::make("Body", {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(m->get_color("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(m->get_color("_CandyColor"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(m->set_color("_CandyColor", {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(m->candy_color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(m->set_color("_EmissionColor", {0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(m->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

// Materials are compared by address, so setting one must share it and not copy it. The pointer
// taken before the swap keeps the first material at hand to put back.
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
    // A renderer without a material draws with null until material() is called, which gives it one
    // that can be changed and that draw_material() then returns.
    bare.material().set_color("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_NE(bare.draw_material(), nullptr);
    EXPECT_EQ(bare.draw_material()->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace
