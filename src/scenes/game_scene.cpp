#include "scenes/game_scene.hpp"

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/analytics_initial.hpp"

// Gamemng sits on the first object, so it is created before the components that reach it
// through its current instance. The areas follow in creation order, which fixes the
// lifecycle order and the child indices the game relies on.
void build_game_scene(engine::Scene& scene, const std::filesystem::path& levels_dir) {
    using namespace game_scene;
    GameSceneParts parts{scene, UiBuilder(scene)};

    engine::SceneObject& manager_object = scene.create_object("GameManager");
    parts.gm = &manager_object.add_component<Gamemng>();
    parts.gm->updatedsprite = "level_open";
    parts.gm->originalsprite = "level_locked";

    scene.create_object("AnalyticsInitial").add_component<AnalyticsInitial>();
    scene.create_object("PlenvoAds").add_component<PlenvoAds>();
    build_world(parts, levels_dir);
    build_car(parts);
    build_cameras(parts);
    build_sounds(parts);

    engine::SceneObject& canvas = parts.ui.canvas("Canvas", 0);
    build_gameplay_ui(parts, canvas);
    build_main_menu(parts, canvas);
    // Over the main menu: the first start shows both, and the tutorial is what to press.
    build_tutorial(parts, canvas);
    build_level_selection(parts, canvas);
    build_result_panels(parts, canvas);
    build_pause_and_revive(parts, canvas);
    build_store_and_level_skips(parts, canvas);
    build_pause_skips(parts, canvas);
    build_offers(parts, canvas);
    build_rating(parts, canvas);
    build_menu_dialogs(parts, canvas);
    build_loading_screens(parts, canvas);
    build_motion(parts, canvas);
    build_save_notice(parts, canvas);
    // Last of the menu's children, so that those built before keep their indices.
    parts.garage->set_parent(parts.gm->MainMenu);
    frame_showroom(parts);

    parts.failure->gm = parts.gm;
    for (Failure* other : parts.failures) {
        if (other == parts.failure) continue;
        other->gm = parts.gm;
        other->fpc = parts.failure->fpc;
        other->alternate_Image = parts.failure->alternate_Image;
        other->newimage = parts.failure->newimage;
        other->reasontext = parts.failure->reasontext;
        other->rewardtext = parts.failure->rewardtext;
        other->sounds = parts.failure->sounds;
    }
    // The gear widgets' mirrors give way to the swung-round view when reversing.
    if (auto* follow = parts.gm->orgcam->get_component<engine::FollowCamera>()) {
        for (engine::SceneObject* gear : parts.gm->newgear) {
            if (gear != nullptr && gear->child(7) != nullptr)
                follow->mirrors.push_back(gear->child(7));
        }
    }
    parts.levelm->car = parts.gm->car;
}
