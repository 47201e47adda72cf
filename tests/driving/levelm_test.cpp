/*
 * Checks what switching Levelm on does to the scene. Most tests store an index and enable the
 * component through start_level(), then look at the course shown, the car's pose, the map camera,
 * the gear widget or the floor texture. The fixture gives each row its own spawn x and map pose,
 * so a wrong row shows up as wrong coordinates. Two tests start no level: one calls Next() and
 * reads the store, the other activates a selection screen and reads its markers.
 */
#include "driving_fixture.hpp"

#include <algorithm>

#include "driving/level_selection_handler.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/raw_image.hpp"

namespace {

using LevelSetUp = DrivingScene;

TEST_F(LevelSetUp, ShowsTheChosenLevelAndPutsTheCarOnItsSpawnPoint) {
    // Turned away beforehand, so that the zero heading checked below has to come from the set-up.
    car->transform().set_euler_angles({0.0f, 40.0f, 0.0f});
    start_level(3);
    for (int i = 0; i < rows; ++i) EXPECT_EQ(course(i).active_self(), i == 3) << i;
    EXPECT_EQ(car->transform().position(), glm::vec3(3.0f, 0.6f, 0.0f));
    EXPECT_NEAR(car->transform().euler_angles().y, 0.0f, 1e-3f);
    EXPECT_EQ(maps->mapcamera->transform().position(), glm::vec3(3.0f, 50.0f, 0.0f));
    EXPECT_EQ(app.time().target_frame_rate(), 40);
    EXPECT_EQ(app.time().vsync_count(), 0);
}

// A damaged or edited store must not index outside the level table or the map-camera
// lists: such an index is played as the first level (the scenarios see it stored and
// labelled so).
class StoredLevelOutsideTheTable : public DrivingScene,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(StoredLevelOutsideTheTable, IsSetUpOnTheFirstRow) {
    start_level(GetParam());
    EXPECT_TRUE(course(0).active_self());
    EXPECT_EQ(car->transform().position(), glm::vec3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(maps->mapcamera->transform().position(), glm::vec3(0.0f, 50.0f, 0.0f));
}

// Rows run from 0 to 16, so -1 and 17 are the nearest indices outside on each side.
INSTANTIATE_TEST_SUITE_P(Indices, StoredLevelOutsideTheTable,
                         ::testing::Values(-1, -5000, DrivingScene::rows, DrivingScene::rows + 1,
                                           79, 1 << 30));

TEST_F(LevelSetUp, TheMapCameraIsLeftAloneForARowWithoutAPose) {
    // Leaves poses for rows 0 and 1, while row 5 is still in the level table.
    maps->mapcampos.resize(2);
    maps->mapcamera->transform().set_position({7.0f, 7.0f, 7.0f});
    start_level(5);
    EXPECT_TRUE(course(5).active_self());
    EXPECT_EQ(maps->mapcamera->transform().position(), glm::vec3(7.0f));
}

TEST_F(LevelSetUp, RowSixteenKeepsTheCarHeading) {
    car->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    // The exception to the heading reset that row 3 shows above.
    start_level(16);
    EXPECT_NEAR(car->transform().euler_angles().y, 90.0f, 1e-3f);
}

TEST_F(LevelSetUp, EveryLevelStartsInDriveWithTheGearWidgetAtRest) {
    start_level(2);
    auto* lever = gear->get_component<engine::GearControl>();
    lever->select_reverse();
    ASSERT_TRUE(engine::VehicleController::current->in_reverse());

    // Sets up the same stored level again, now that the lever has been moved out of its rest
    // state.
    lm->set_enabled(false);
    lm->set_enabled(true);
    EXPECT_FALSE(engine::VehicleController::current->in_reverse());
    EXPECT_FALSE(lever->reverse_selected());
    EXPECT_FALSE(gear->child(7)->get_component<engine::RawImage>()->enabled()) << "reverse lamp";
    EXPECT_TRUE(gear->child(9)->active_self()) << "the reverse button is offered";
    EXPECT_FALSE(gear->child(8)->active_self());
}

// Every attempt draws the floor again, from the row's own floors when it has them and from
// the whole set otherwise.
TEST_F(LevelSetUp, TheFloorIsDrawnFromTheLevelsOwnFloorsAtEveryAttempt) {
    engine::SceneObject& floor = scene().create_object("Floor");
    auto& renderer = floor.add_component<engine::MeshRenderer>(
        engine::MeshShape::plane, engine::Material::make("Ground", glm::vec4(1.0f), "asphalt"));
    lm->floor = &floor;
    lm->floor_texs = {"asphalt", "concrete", "grass", "sand"};
    lm->Make_Level[2].Floor_Texs = {"sand", "grass"};
    // Row 2 has two floors of its own; row 3 has none and falls back to the set of four.
    for (const auto& [row, allowed] :
         {std::pair{2, lm->Make_Level[2].Floor_Texs}, std::pair{3, lm->floor_texs}}) {
        std::vector<std::string> seen;
        // Enough draws for each allowed floor to turn up: with an even draw from four, the chance
        // that 60 attempts miss one is about 1 in 8 million.
        for (int attempt = 0; attempt < 60; ++attempt) {
            start_level(row);
            const std::string& texture = renderer.material().texture;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), texture), allowed.end())
                << row << ": " << texture;
            if (std::find(seen.begin(), seen.end(), texture) == seen.end()) seen.push_back(texture);
            lm->set_enabled(false);
        }
        EXPECT_EQ(seen.size(), allowed.size()) << row;
    }
}

TEST_F(LevelSetUp, NextWrapsAtTheEndOfTheTable) {
    prefs().set(keys::levelnumber, rows - 1);
    lm->Next();
    EXPECT_EQ(prefs().get(keys::levelnumber), 0);
}

TEST_F(LevelSetUp, TheSelectionMarksOnlyTheNewestOpenLevel) {
    engine::SceneObject& screen = scene().create_object("LevelSelection");
    // Inactive while the handler gets its shiners, so they are in place when the loop activates
    // it.
    screen.set_active(false);
    auto& handler = screen.add_component<LevelSelectionHandler>();
    for (int i = 0; i < 3; ++i) handler.shiners.push_back(&scene().create_object("shiner"));

    // Each pair is the stored value and the shiner expected: 1 marks shiner 1, while 3 is past the
    // last of the three and -2 is below the first, so their -1 matches no shiner.
    for (const auto& [unlocked, marked] : {std::pair{1, 1}, {0, 0}, {3, -1}, {-2, -1}}) {
        prefs().set(keys::levelsunlocked, unlocked);
        screen.set_active(true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(handler.shiners[i]->active_self(), i == marked) << unlocked << " " << i;
        }
        screen.set_active(false);
    }
}

}  // namespace
