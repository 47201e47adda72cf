#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/ui/sprite_sheet.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "presentation/art/game_art.hpp"
#include "presentation/art/game_icons.hpp"
#include "support/sprite_ink.hpp"

namespace {

// Every icon the game names, from the play button to the lock of a closed level.
const char* const game_icons[] = {
    "play",  "pause", "home", "restart", "next",       "video",        "cones",          "star",
    "stars", "sound", "map",  "lock",    "level_open", "level_locked", "steering_wheel", "glow"};

class GameIcons : public ::testing::Test {
protected:
    void SetUp() override { GameArt::add_to_engine(); }
};

TEST_F(GameIcons, ThePictureSheetHasEveryIconTheGameUses) {
    for (const char* name : game_icons) EXPECT_TRUE(engine::SpriteSheet::has(name)) << name;
    EXPECT_TRUE(engine::SpriteSheet::has(game_emblem));
    EXPECT_FALSE(engine::SpriteSheet::has("panel"));
}

TEST_F(GameIcons, EveryOneIsGreyWithInkAndAnEdge) {
    for (std::string_view name : engine::SpriteSheet::names()) {
        const auto ink = test_support::SpriteInk::of(engine::SpriteSheet::paint(name, 48));
        EXPECT_GT(ink.inked, 20) << name;
        // The gradient is a backdrop, opaque all over.
        if (name != "gradient") {
            EXPECT_GT(ink.clear, 20) << name;
        }
        EXPECT_EQ(ink.coloured, 0) << name;
    }
}

TEST_F(GameIcons, IconsKeepTheirShapeAndTilesStretch) {
    EXPECT_TRUE(engine::SpriteSheet::keeps_aspect("play"));
    EXPECT_FALSE(engine::SpriteSheet::keeps_aspect("level_open"));
}

TEST_F(GameIcons, PlayPointsRight) {
    const engine::TextureImage img = engine::SpriteSheet::paint("play", 64);
    // Mid-height: ink near the left edge of the triangle, none at the far right.
    EXPECT_GT(img.get(20, 32).a, 0.9f);
    EXPECT_LT(img.get(60, 32).a, 0.1f);
    EXPECT_LT(img.get(40, 4).a, 0.1f);
}

// The atlas has a place for every sprite the sheet holds when it is built.
TEST_F(GameIcons, TheUiAtlasLaysOutEveryOneOfThem) {
    engine::UiAtlas atlas;
    std::vector<std::string> errors;
    atlas.build("/nonexistent/font.ttf", "/nonexistent/font.ttf", errors);
    for (std::string_view name : engine::SpriteSheet::names()) {
        EXPECT_NE(atlas.sprite(name), nullptr) << name;
    }
}

}  // namespace
