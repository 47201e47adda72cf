#include "driving/levelm.hpp"

#include <string>

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/sinwave.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/text/ui_texts.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

// A set-up puts the in-play markers back on rows up to this one; it reaches one row further
// than the finish swaps them.
constexpr int last_reset_marker_row = 50;
// This row's course is laid out for the vehicle's own heading.
constexpr int keeps_heading_row = 16;

}  // namespace

void Levelm::on_create() {
    instance = this;
    newinstance = this;
}

int Levelm::level_index() const {
    const int n = prefs().get(keys::levelnumber);
    if (n < 0 || n >= static_cast<int>(Make_Level.size())) return 0;
    return n;
}

void Levelm::on_enable() {
    // A stored index that names no row is played as the first level, and stored so, so that
    // the outcome step and the events agree with what is shown.
    const int n = level_index();
    if (prefs().get(keys::levelnumber) != n) prefs().set(keys::levelnumber, n);
    const bool has_row = n < static_cast<int>(Make_Level.size());
    const levels* row = has_row ? &Make_Level[n] : nullptr;

    // Still a fresh pick at every attempt, but from the level's own family, so a parking
    // level never turns up on grass.
    const std::vector<std::string>& floors =
        row && !row->Floor_Texs.empty() ? row->Floor_Texs : floor_texs;
    if (!floors.empty()) {
        const int pick = engine::app().random().range(0, static_cast<int>(floors.size()));
        set_floor_texture(floors[pick]);
    }
    prefs().set(keys::collisions, 0);
    engine::game_time().set_target_frame_rate(40);
    engine::game_time().set_vsync_count(0);

    for (const levels& each : Make_Level) panel::show(each.CourseRoot, false);
    if (row) panel::show(row->CourseRoot, true);

    Gamemng* gm = Gamemng::newinstance;
    if (!Failure::itsforrevive) {
        CustomAnalytics::logDesignEvent("Level_Started_" + std::to_string(n + 1));
        if (gm) {
            for (engine::SceneObject* button : WIRED_IN(gm, Feedbackbuttons))
                panel::show(button, true);
            panel::show(WIRED_IN(gm, Feedback_Thankyou), false);
        }
    }

    if (row && row->CourseRoot && n <= last_reset_marker_row) {
        if (engine::SceneObject* markers = row->CourseRoot->child(0)) {
            panel::show(markers->child(0), true);
            panel::show(markers->child(1), false);
        }
    }
    Failure::itsforrevive = false;

    if (Formaptransforms* maps = Formaptransforms::newinstance; maps && WIRED_IN(maps, mapcamera)) {
        const auto index = static_cast<std::size_t>(n);
        if (index < maps->mapcampos.size() && index < maps->mapcamrot.size()) {
            maps->mapcamera->transform().set_position(maps->mapcampos[index]);
            maps->mapcamera->transform().set_euler_angles(maps->mapcamrot[index]);
        }
    }

    // Whatever gear the last attempt ended in, a level is started in drive.
    if (gm) gm->reset_gear_widgets();
    if (!Failure::isrevive && WIRED(car)) {
        car->set_active(true);
        start_engine();
        if (auto* controller = car->get_component<engine::VehicleController>()) {
            controller->shift_forward();
        }
        if (row) car->transform().set_position(row->Spawn_Position);
        if (n != keeps_heading_row) car->transform().set_local_euler_angles(glm::vec3(0.0f));
        // The outcome component saved the pose before the car reached the spawn point; a
        // revive before its next save would otherwise put the car where the last attempt ended.
        if (auto* outcome = car->get_component<Failure>()) outcome->start_at_spawn();
    }
    Failure::isrevive = false;
    if (engine::FollowCamera* view = engine::FollowCamera::current) view->reset();

    write_label(n);
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
    Sinwave::start = true;

    if (prefs().get(keys::isf) != 0) {
        engine::log().diagnostic("animabtion2");
        if (gm) {
            panel::show(WIRED_IN(gm, gameplayui), false);
            panel::show(WIRED_IN(gm, animcam), true);
        }
    } else {
        engine::log().diagnostic("animabtion1");
        // Without the intro nothing else gives the controls back after the menu's Play hid
        // them, and the first level could not be driven.
        if (gm) panel::show(WIRED_IN(gm, gameplayui), true);
    }
    prefs().set(keys::isf, 1);
    engine::log().diagnostic("Sa" + std::to_string(n));
}

void Levelm::on_update() {
    // Guarded before the label, so the label never shows a level that is not in the table.
    const int n = level_index();
    if (prefs().get(keys::levelnumber) != n) prefs().set(keys::levelnumber, n);
    write_label(n);
}

void Levelm::write_label(int n) {
    if (!WIRED(levelnumbertext)) return;
    const std::string number = std::to_string(n + 1);
    levelnumbertext->set_text(ui_text("level_number", {n <= 8 ? "0" + number : number}));
}

void Levelm::Next() {
    int n = saturated_sum(prefs().get(keys::levelnumber), 1);
    if (n >= static_cast<int>(Make_Level.size())) n = 0;
    prefs().set(keys::levelnumber, n);
    engine::app().load_scene(0);
}

void Levelm::Restart() {
    engine::app().load_scene(0);
}

void Levelm::set_floor_texture(const std::string& texture) {
    if (!WIRED(floor)) return;
    if (auto* renderer = floor->get_component<engine::MeshRenderer>()) {
        renderer->material().set_texture(texture);
    }
}
void Levelm::start_engine() {
    if (auto* controller = car->get_component<engine::VehicleController>()) {
        controller->start_engine();
    }
}

void Levelm::describe(engine::TypeInfo& t) {
    t.field("levelnumbertext", &Levelm::levelnumbertext);
    t.field("floor", &Levelm::floor);
    t.field("car", &Levelm::car);
    t.field("instance", &Levelm::instance);
    t.method("Next", &Levelm::Next);
    t.method("Restart", &Levelm::Restart);
}
