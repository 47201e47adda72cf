#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/ui_builder.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class Carcolortoggle;
class Failure;
class Formaptransforms;
class Gamemng;
class Checkforsounds;
class DrivingControls;
class Levelm;
class MoreAppsAdIcon;

namespace game_scene {

using engine::SceneObject;
using namespace ui_anchors;
namespace colors = ui_colors;

// What the areas of the game scene hand one another while they are built, in the order
// build_game_scene calls them: the world fills the level manager, the car the failure
// detection, and every area the game manager.
struct GameSceneParts {
    engine::Scene& scene;
    UiBuilder ui;
    Gamemng* gm = nullptr;
    Levelm* levelm = nullptr;
    // The player cars, by vehicle index, and their outcome detection; `failure` is the
    // first car's, which the HUD and the sounds are built for and the others share.
    std::vector<SceneObject*> cars{};
    std::vector<Failure*> failures{};
    Failure* failure = nullptr;
    // The garage's picture of each car, and the paint of the models shown in them.
    std::vector<SceneObject*> garage_views{};
    std::vector<Carcolortoggle*> garage_paints{};
    Formaptransforms* map_transforms = nullptr;
    Checkforsounds* music = nullptr;
    DrivingControls* driving_controls = nullptr;
    MoreAppsAdIcon* menu_icons[2] = {nullptr, nullptr};
};

// The countdown panels fill their bar in the three seconds they are up.
inline constexpr float countdown_wait_time = 6.0f;

void build_world(GameSceneParts& parts, const std::filesystem::path& levels_dir);
void build_car(GameSceneParts& parts);
void build_cameras(GameSceneParts& parts);
// The garage's model of player car `model` at `at`, painted as the player cars are.
SceneObject& build_display_car(GameSceneParts& parts, std::size_t model, const glm::vec3& at);
std::size_t car_model_count();
void build_sounds(GameSceneParts& parts);

void build_gameplay_ui(GameSceneParts& parts, SceneObject& canvas);
void build_driving_controls(GameSceneParts& parts, SceneObject& hud);
void build_tutorial(GameSceneParts& parts, SceneObject& canvas);

void build_main_menu(GameSceneParts& parts, SceneObject& canvas);
// "Your car" at the foot of the main menu, and the car in use turning behind the menu.
void build_garage(GameSceneParts& parts, SceneObject& canvas);
void build_level_selection(GameSceneParts& parts, SceneObject& canvas);
void build_menu_dialogs(GameSceneParts& parts, SceneObject& canvas);
// A dialog over the main menu pauses the menu's icon ads while it is up.
void pause_menu_icons(GameSceneParts& parts, SceneObject& dialog);

void build_result_panels(GameSceneParts& parts, SceneObject& canvas);
void build_pause_and_revive(GameSceneParts& parts, SceneObject& canvas);

void build_offers(GameSceneParts& parts, SceneObject& canvas);
void build_rating(GameSceneParts& parts, SceneObject& canvas);

void build_loading_screens(GameSceneParts& parts, SceneObject& canvas);
void build_save_notice(GameSceneParts& parts, SceneObject& canvas);

// Last, once every panel stands: the tweens, pulses and spinners of the menus.
void build_motion(GameSceneParts& parts, SceneObject& canvas);

}  // namespace game_scene
