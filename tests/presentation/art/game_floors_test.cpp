/*
 * Generates the game's floor textures by name and checks their pixels, with no window or scene.
 * The parameterised test compares the step across the wrap-around edge with the steps between
 * neighbouring columns, and a second test checks average colours against the kind of ground. Both
 * first call GameArt::add_to_engine, since the library is asked for the game's own names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/image/texture_library.hpp"
#include "presentation/art/game_art.hpp"

namespace {

class FloorTextures : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { GameArt::add_to_engine(); }
};

INSTANTIATE_TEST_SUITE_P(Floors, FloorTextures,
                         ::testing::Values("asphalt", "concrete", "grass", "sand", "painted_lines",
                                           "parking_bays"));

// Mean over the rows of the summed red, green and blue differences between two columns; alpha is
// left out.
float column_step(const engine::TextureImage& img, int a, int b) {
    float sum = 0.0f;
    for (int y = 0; y < img.height; ++y) {
        const glm::vec4 d = img.get(a, y) - img.get(b, y);
        sum += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
    }
    return sum / img.height;
}

// A floor repeats dozens of times; its seam must look like a column step inside it (a
// slab joint drawn on purpose is one of those).
TEST_P(FloorTextures, TileWithoutASeam) {
    const auto img = engine::TextureLibrary::generate(GetParam());
    ASSERT_TRUE(img.has_value());
    ASSERT_FALSE(img->empty());
    float mean = 0.0f;
    float largest = 0.0f;
    for (int x = 1; x < img->width; ++x) {
        const float step = column_step(*img, x - 1, x);
        mean += step;
        largest = std::max(largest, step);
    }
    mean /= static_cast<float>(img->width - 1);
    // The last column meets column 0 when the texture repeats. With a mean step of 0.01 the seam
    // may reach 0.05, or the largest inner step if that is greater.
    EXPECT_LE(column_step(*img, img->width - 1, 0), std::max(mean * 3.0f + 0.02f, largest));
    EXPECT_EQ(img->average().a, 1.0f);
}

TEST(GameFloors, LookLikeWhatTheyAreNamed) {
    GameArt::add_to_engine();
    const glm::vec4 grass = engine::TextureLibrary::generate("grass")->average();
    const glm::vec4 sand = engine::TextureLibrary::generate("sand")->average();
    const glm::vec4 asphalt = engine::TextureLibrary::generate("asphalt")->average();
    EXPECT_GT(grass.g, grass.r + 0.1f);
    EXPECT_GT(sand.r, sand.b + 0.15f);
    EXPECT_LT(asphalt.r, 0.35f);
    // Red and green nearly equal keep the tar a neutral grey rather than a tint.
    EXPECT_LT(std::abs(asphalt.r - asphalt.g), 0.03f);
    // Paint on the tar: still dark ground, but lighter for its white lines.
    for (const char* painted : {"painted_lines", "parking_bays"}) {
        const glm::vec4 floor = engine::TextureLibrary::generate(painted)->average();
        EXPECT_GT(floor.r, asphalt.r + 0.005f) << painted;
        EXPECT_LT(floor.r, 0.45f) << painted;
    }
}

}  // namespace
