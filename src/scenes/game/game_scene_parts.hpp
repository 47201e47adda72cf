#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/ui_builder.hpp"

namespace engine {
class Scene;
class SceneObject;
class TextLabel;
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
    SceneObject* garage = nullptr;  // the "Your car" strip, for the main menu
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
// Once the menu's children are all built: where the car behind the menu shows.
void frame_showroom(GameSceneParts& parts);
void build_level_selection(GameSceneParts& parts, SceneObject& canvas);
void build_menu_dialogs(GameSceneParts& parts, SceneObject& canvas);
// A dialog over the main menu pauses the menu's icon ads while it is up.
void pause_menu_icons(GameSceneParts& parts, SceneObject& dialog);

void build_result_panels(GameSceneParts& parts, SceneObject& canvas);
void build_pause_and_revive(GameSceneParts& parts, SceneObject& canvas);
// The offers the pause and failure panels' skip buttons open: the skip, and the next one.
void build_pause_skips(GameSceneParts& parts, SceneObject& canvas);

// A button along the bottom of a dialog.
struct Choice {
    const char* name;
    const char* caption;
    glm::vec4 color;
    std::function<void()> on_click;
};
// A level-skip offer: its lines of text (each label written to its pointer), then the ways
// to go on, and its close button.
SceneObject& skip_offer(UiBuilder& ui, SceneObject& canvas, const std::string& name,
                        const std::string& title, std::initializer_list<engine::TextLabel**> texts,
                        std::initializer_list<Choice> choices, std::function<void()> on_close);

// The store, and the level selection's skip offers.
void build_store_and_level_skips(GameSceneParts& parts, SceneObject& canvas);
// The last-level notice, the triple-reward and collision-help offers, and the reward toast.
void build_offers(GameSceneParts& parts, SceneObject& canvas);
void build_rating(GameSceneParts& parts, SceneObject& canvas);

void build_loading_screens(GameSceneParts& parts, SceneObject& canvas);
void build_save_notice(GameSceneParts& parts, SceneObject& canvas);

// Last, once every panel stands: the tweens, pulses and spinners of the menus.
void build_motion(GameSceneParts& parts, SceneObject& canvas);

}  // namespace game_scene
