/*
 * Checks the sheet of painted sprites: which names it knows, what it paints for them and in what
 * order it lists them. Sprites are looked up by name, painted to an image of the asked size and
 * read back pixel by pixel. The sheet is reached through static calls, so what one test adds stays
 * for the tests after it in the same process; added names therefore start with test_, and the
 * order checks compare places, not whole lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/sprite_sdf.hpp"
#include "platform/ui/sprite_sheet.hpp"
#include "support/sprite_ink.hpp"

namespace {

// What the engine's own widgets draw.
const char* const engine_sprites[] = {"close",        "star",         "video",     "gear_lamp",
                                      "gear_forward", "gear_reverse", "lever_knob"};

// A triangle pointing right, as a play button's.
float pointing_right(glm::vec2 p) {
    return engine::sdf::polygon(p, {{-0.45f, -0.65f}, {0.65f, 0.0f}, {-0.45f, 0.65f}});
}

TEST(SpriteSheet, PaintsTheEngineWidgetsSpritesAndNothingElseByName) {
    for (const char* name : engine_sprites) EXPECT_TRUE(engine::SpriteSheet::has(name)) << name;
    EXPECT_FALSE(engine::SpriteSheet::has("panel"));
    EXPECT_TRUE(engine::SpriteSheet::paint("panel").empty());
    EXPECT_TRUE(engine::SpriteSheet::paint("close", 0).empty());
}

// Rows of the picture run from the top while the shapes have y up.
TEST(SpriteSheet, AnAddedIconIsPaintedTheWayItsShapeFaces) {
    engine::SpriteSheet::add_icon("test_pointer", pointing_right);
    EXPECT_TRUE(engine::SpriteSheet::keeps_aspect("test_pointer"));
    const engine::TextureImage img = engine::SpriteSheet::paint("test_pointer", 64);
    ASSERT_EQ(img.width, 64);
    // Mid-height: ink near the left edge of the triangle, none at the far right.
    EXPECT_GT(img.get(20, 32).a, 0.9f);
    EXPECT_LT(img.get(60, 32).a, 0.1f);
    EXPECT_LT(img.get(40, 4).a, 0.1f);
    EXPECT_EQ(img.get(20, 32), glm::vec4(1.0f));
}

TEST(SpriteSheet, AddedSpritesComeAfterTheEnginesAndANameAddedAgainKeepsItsPlace) {
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    engine::SpriteSheet::add("test_tile", false, [](glm::vec2, float) { return glm::vec4(1.0f); });
    engine::SpriteSheet::add("test_other", true, [](glm::vec2, float) { return glm::vec4(1.0f); });
    // The second add under this name swaps the painter. It captures grey by copy, since the sheet
    // can hold the function after this test's locals are gone.
    engine::SpriteSheet::add("test_tile", false, [grey](glm::vec2, float) { return grey; });
    const auto& names = engine::SpriteSheet::names();
    const auto at = [&names](std::string_view n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    // A name not found gets the list's length as its place, which fails this check too.
    for (const char* name : engine_sprites) EXPECT_LT(at(name), at("test_tile")) << name;
    EXPECT_EQ(at("test_tile") + 1, at("test_other"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "test_tile"), 1);
    EXPECT_FALSE(engine::SpriteSheet::keeps_aspect("test_tile"));
    // Only the later painter gives grey; the first one would give 1.0 here.
    EXPECT_NEAR(engine::SpriteSheet::paint("test_tile", 8).get(3, 3).r, 0.5f, 0.01f);
}

TEST(SpriteSheet, TheEnginesSpritesAreGreyWithInkAndAnEdge) {
    for (const char* name : engine_sprites) {
        const auto ink = test_support::SpriteInk::of(engine::SpriteSheet::paint(name, 48));
        EXPECT_GT(ink.inked, 20) << name;
        EXPECT_GT(ink.clear, 20) << name;
        EXPECT_EQ(ink.coloured, 0) << name;
    }
}

}  // namespace
