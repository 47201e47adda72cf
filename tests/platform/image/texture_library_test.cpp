/*
 * Checks that the texture library can paint every id it lists, one added by the test included, and
 * that it refuses an id nobody added.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/image/texture_library.hpp"

namespace {

TEST(TextureLibrary, PaintsItsOwnAndWhatIsAddedAndNothingElse) {
    // Added before the loop, so that the loop covers it with the others.
    engine::TextureLibrary::add("test_dark", [] {
        return engine::TextureImage::painted(4, 2, [](int, int) { return glm::vec4(0.2f); });
    });
    for (std::string_view id : engine::TextureLibrary::ids()) {
        EXPECT_TRUE(engine::TextureLibrary::has(id)) << id;
        EXPECT_TRUE(engine::TextureLibrary::generate(id).has_value()) << id;
    }
    const auto& ids = engine::TextureLibrary::ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "checker"), ids.end());
    EXPECT_EQ(engine::TextureLibrary::generate("white")->average(), glm::vec4(1.0f));
    const auto dark = engine::TextureLibrary::generate("test_dark");
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(dark->width, 4);
    // (3, 1) is the far corner of the 4 by 2 image; the tolerance allows for rounding in storage.
    EXPECT_NEAR(dark->get(3, 1).r, 0.2f, 0.01f);
    EXPECT_FALSE(engine::TextureLibrary::has("lava"));
    EXPECT_FALSE(engine::TextureLibrary::generate("lava").has_value());
}

}  // namespace
