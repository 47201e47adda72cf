#include <gtest/gtest.h>

#include "platform/ui/sprite_sheet.hpp"

namespace {

// Every icon the game names, from the play button to the lock of a closed level.
const char* const game_icons[] = {
    "play",  "pause", "home", "restart", "next",       "video",        "cones",          "star",
    "stars", "sound", "map",  "lock",    "level_open", "level_locked", "steering_wheel", "glow"};

TEST(SpriteSheet, PaintsEveryIconTheGameUses) {
    for (const char* name : game_icons) EXPECT_TRUE(engine::SpriteSheet::has(name)) << name;
    EXPECT_FALSE(engine::SpriteSheet::has("panel"));
    EXPECT_TRUE(engine::SpriteSheet::paint("panel").empty());
}

// A shape that is all ink or all blank is a broken painter.
TEST(SpriteSheet, EverySpriteHasInkAndAnEdge) {
    for (std::string_view name : engine::SpriteSheet::names()) {
        const engine::TextureImage img = engine::SpriteSheet::paint(name, 48);
        ASSERT_EQ(img.width, 48) << name;
        int inked = 0;
        int clear = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const float a = img.get(x, y).a;
                inked += a > 0.5f ? 1 : 0;
                clear += a < 0.1f ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 20) << name;
        if (name != "gradient") {
            EXPECT_GT(clear, 20) << name;
        }
    }
}

// The UI atlas keeps a grey level and an alpha a texel; a coloured sprite would lose its
// colour there.
TEST(SpriteSheet, EverySpriteIsGrey) {
    for (std::string_view name : engine::SpriteSheet::names()) {
        const engine::TextureImage img = engine::SpriteSheet::paint(name, 32);
        int coloured = 0;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            coloured += img.rgba[i] != img.rgba[i + 1] || img.rgba[i] != img.rgba[i + 2] ? 1 : 0;
        }
        EXPECT_EQ(coloured, 0) << name;
    }
}

TEST(SpriteSheet, IconsKeepTheirShapeAndTilesStretch) {
    EXPECT_TRUE(engine::SpriteSheet::keeps_aspect("play"));
    EXPECT_FALSE(engine::SpriteSheet::keeps_aspect("level_open"));
    EXPECT_FALSE(engine::SpriteSheet::keeps_aspect("no_such_sprite"));
}

TEST(SpriteSheet, PlayPointsRight) {
    const engine::TextureImage img = engine::SpriteSheet::paint("play", 64);
    // Mid-height: ink near the left edge of the triangle, none at the far right.
    EXPECT_GT(img.get(20, 32).a, 0.9f);
    EXPECT_LT(img.get(60, 32).a, 0.1f);
    EXPECT_LT(img.get(40, 4).a, 0.1f);
}

}  // namespace
