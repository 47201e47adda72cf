/*
 * Holds the game's built-in meshes to their size, triangle winding and paint slots, and checks the
 * lookup of meshes and floors by name. The parameterised tests fetch a mesh from GameArt and
 * compare its bounds with a table row or pass it to a winding helper. The others scan vertices for
 * exact paint values and compare the pointers the lookups return.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_library.hpp"
#include "presentation/art/game_art.hpp"
#include "support/mesh_winding.hpp"

namespace {

// Expected bounding box corners in the mesh's own space. The wheel is narrow along x, so its axle
// lies that way and 0.33 in y and z is its radius.
struct MeshCase {
    GameMesh mesh;
    glm::vec3 min;
    glm::vec3 max;
};

// GoogleTest finds this by argument lookup and prints the mesh's name for a failing case.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << game_mesh_name(c.mesh);
}

class GameMeshes : public ::testing::TestWithParam<MeshCase> {};

// The sizes the meshes promise, since level files and colliders are sized to them.
INSTANTIATE_TEST_SUITE_P(
    All, GameMeshes,
    ::testing::Values(MeshCase{GameMesh::cone, {-0.225f, 0.0f, -0.225f}, {0.225f, 0.75f, 0.225f}},
                      MeshCase{GameMesh::car, {-0.92f, 0.32f, -2.18f}, {0.92f, 1.4f, 2.18f}},
                      MeshCase{GameMesh::wheel, {-0.13f, -0.33f, -0.33f}, {0.13f, 0.33f, 0.33f}},
                      MeshCase{GameMesh::arrow, {-0.5f, 0.02f, -0.75f}, {0.5f, 0.02f, 0.75f}},
                      MeshCase{GameMesh::flag, {-0.04f, 0.0f, -0.04f}, {0.85f, 2.0f, 0.04f}},
                      MeshCase{GameMesh::tree, {-1.5f, 0.0f, -1.43f}, {1.5f, 5.0f, 1.43f}}));

TEST_P(GameMeshes, HaveTheirDocumentedSize) {
    const engine::Mesh& m = *GameArt::mesh(GetParam().mesh);
    const float tol = 0.02f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.bounds().min[i], GetParam().min[i], tol) << "axis " << i;
        EXPECT_NEAR(m.bounds().max[i], GetParam().max[i], tol) << "axis " << i;
    }
}

TEST_P(GameMeshes, FrontFacesWindTheWayTheirNormalsPoint) {
    const engine::Mesh& m = *GameArt::mesh(GetParam().mesh);
    // An empty mesh would have no wrongly wound triangle and pass the next check without proving
    // anything.
    ASSERT_GT(m.triangle_count(), 0u);
    EXPECT_EQ(test_support::wrongly_wound_triangle(m), std::nullopt);
}

TEST(GameMesh, PaintSlotsCoverTheirParts) {
    auto takes = [](GameMesh mesh, glm::vec2 paint) {
        for (const auto& v : GameArt::mesh(mesh)->vertices()) {
            // Exact float comparison works as the slots are plain 0 or 1 pairs; one matching
            // vertex is enough.
            if (v.paint == paint) return true;
        }
        return false;
    };
    // The car's two paints; glass, tyres and a cone's bands take neither.
    EXPECT_TRUE(takes(GameMesh::car, {1.0f, 0.0f}));
    EXPECT_TRUE(takes(GameMesh::car, {0.0f, 1.0f}));
    EXPECT_TRUE(takes(GameMesh::car, {0.0f, 0.0f}));
    EXPECT_TRUE(takes(GameMesh::cone, {1.0f, 0.0f}));
    EXPECT_TRUE(takes(GameMesh::cone, {0.0f, 0.0f}));
    EXPECT_FALSE(takes(GameMesh::wheel, {1.0f, 0.0f}));
}

// What a level file may name: the game's meshes and the engine's shapes.
TEST(GameArt, FindsWhatALevelNames) {
    // Compares addresses: a name must lead to the very same mesh object, not an equal copy.
    EXPECT_EQ(GameArt::find_mesh("flag"), GameArt::mesh(GameMesh::flag));
    EXPECT_EQ(GameArt::find_mesh("box"), &engine::MeshLibrary::get(engine::MeshShape::box));
    EXPECT_EQ(GameArt::find_mesh("pylon"), nullptr);
    EXPECT_TRUE(GameArt::has_floor("parking_bays"));
    EXPECT_FALSE(GameArt::has_floor("lava"));
}

}  // namespace
