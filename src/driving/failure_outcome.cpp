// The outcome events: the deciding touch, the finish and the result panels they lead to.
#include "driving/failure.hpp"

#include <string>

#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "presentation/text/ui_texts.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

// Used by onfailnew in place of result_delay, so the failure panel follows almost at once instead
// of after two seconds.
constexpr double countdown_fail_delay = 0.03;
// Finishing one of these levels asks for a rating first, while the player is not rated.
constexpr int first_rating_level = 5;
constexpr int second_rating_level = 8;
// The finish swaps the in-play markers for the finished ones on rows up to this one.
constexpr int last_finish_swap_row = 49;
// The same constant is written to rewardtext and added to the stored cones, so the panel and the
// balance agree.
constexpr int finish_reward = 50;

void show_child(engine::SceneObject* parent, std::size_t index, bool shown) {
    if (parent) panel::show(parent->child(index), shown);
}

// The beeper is looked up by name at each call; a scene without it, or one without a source on it,
// is left as it is.
void stop_reverse_beeper(engine::Scene& scene) {
    if (engine::SceneObject* beeper = scene.find_by_name("Audio Source Reverse")) {
        if (auto* source = beeper->get_component<engine::AudioSource>()) source->stop();
    }
}

}  // namespace

// An obstacle touch ends here in one of three ways: counted only, because the outcome is decided;
// forgiven, because the collision help still has touches left; or deciding, which freezes the car
// and schedules onfail. The beeper stops before the tag test, so contact with something other than
// an obstacle silences it too.
void Failure::on_contact(const engine::Contact& contact) {
    stop_reverse_beeper(scene());
    if (!contact.other || !contact.other->compare_tag(tags::obstacle)) return;
    // The first touch decides the attempt; later touches only count for the collision help,
    // and must not schedule a second result or take the warning colour for the obstacle's own.
    if (decided_) {
        count_collision();
        return;
    }
    // With the help bought, the touches made at counts 0 and 1 are forgiven and return here. At
    // count 2 forgive_contact declines and the touch decides the attempt.
    if (forgive_contact(contact.other)) return;
    // Set before the rest of the work, so a second contact or a finish during the two-second wait
    // cannot schedule another result.
    decided_ = true;

    play_sound(0);
    silence_idle_engine();
    is_fail = true;
    count_collision();
    if (WIRED(fpc)) fpc->set_text(ui_text("level_failed_banner"));

    // capture_obstacle reads the material through otherscript, so the assignment has to come
    // first.
    otherscript = contact.other;
    capture_obstacle();
    if (WIRED(reasontext)) reasontext->set_text(hit_reason(contact.other->name()));

    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);
    // The stored Vibrate value works the other way round from what its name suggests: 0 means
    // vibration is on.
    if (prefs().get(keys::Vibrate) == 0) engine::app().handset().vibrate();

    set_kinematic(true);
    set_gas(0.0f);
    call_after(result_delay, &Failure::onfail);
}

// Tutorial zones are handled before decided_ is looked at, while the finish counts only in an
// undecided attempt. A car that crashes and then slides into the finish zone has still failed.
void Failure::on_trigger_enter(const engine::Contact& contact) {
    if (!contact.other) return;
    if (contact.other->compare_tag(tags::tutorial_zone)) {
        engine::SceneObject* gear = gear_control();
        show_child(gear, 11, true);
        show_child(gear, 10, false);
    }
    if (!contact.other->compare_tag(tags::finish_zone)) return;
    if (decided_) return;
    decided_ = true;

    play_finish_effect();

    const int n = prefs().get(keys::levelnumber);
    // Rows 0 to 49 swap their markers; a higher row finishes without touching them.
    if (n >= 0 && n <= last_finish_swap_row) {
        if (engine::SceneObject* root = current_course()) {
            // The swap relies on the order of children: the course root's child 0 holds the marker
            // sets, and within it child 0 is the in-play set and child 1 the finished one.
            // Reordering them would show the wrong set.
            engine::SceneObject* markers = root->child(0);
            engine::SceneObject* in_play = markers ? markers->child(0) : nullptr;
            panel::show(in_play, false);
            show_child(markers, 1, true);
            engine::log().trace("1");
            show_child(in_play, 0, false);
            show_child(in_play, 1, true);
        }
    }

    stop_reverse_beeper(scene());
    play_sound(1);
    silence_idle_engine();
    if (WIRED(fpc)) fpc->set_text(ui_text("level_completed_banner"));

    set_speed_zero();
    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);

    // Only finishing the furthest open level, or one beyond it, opens another. With levelsunlocked
    // at 3, finishing row 3 makes it 4, while replaying row 2 changes nothing.
    if (n >= prefs().get(keys::levelsunlocked)) {
        added = true;
        prefs().set(keys::levelsunlocked, saturated_sum(prefs().get(keys::levelsunlocked), 1));
    }

    set_gas(0.0f);
    stop_engine();
    // The unlock above is stored at the touch, but the cones are paid in onsuccess, two seconds
    // later.
    call_after(result_delay, &Failure::onsuccess);
}

// Closes a failed attempt, whether reached from on_contact or onfailnew: it ends the collision
// help, shows the panel, switches off detection and driving, and hides the vehicle.
// restore_after_revive undoes these steps when the player goes on.
void Failure::onfail() {
    engine::SceneObject* gear = gear_control();
    show_child(gear, 10, false);
    show_child(gear, 11, false);
    // The help lasts for one attempt. At 0 both count_collision and forgive_contact return at
    // once.
    prefs().set(keys::Collisionsoptionadapted, 0);
    set_collision_texts(" ");
    restore_obstacle();

    CustomAnalytics::logDesignEvent(
        "Level_Failed_" + std::to_string(saturated_sum(prefs().get(keys::levelnumber), 1)));
    prefs().set(keys::nowfail, 1);
    Gamemng* g = manager();
    // The panel says it now; the banner would only show round its edges.
    if (WIRED(fpc)) fpc->set_text("");
    if (g) panel::show(WIRED_IN(g, failedpanel), true);

    set_driving_controls(false);
    lights_off();
    Handtoggle::ischeck = true;
    if (g) {
        panel::set_enabled<Failure>(WIRED_IN(g, managerfailure), false);
        panel::set_enabled<Levelm>(WIRED_IN(g, manager), false);
    }

    // The flag falls before the second restore, so a blink step still waiting in swap finds it
    // false and puts the obstacle's own look back instead of the warning.
    is_fail = false;
    restore_obstacle();

    set_kinematic(true);
    set_gas(0.0f);
    deactivate_vehicle();
}

// Fails the attempt without an obstacle touch: the car freezes and the play controls go at once,
// then onfail does the rest.
void Failure::onfailnew() {
    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);
    set_gas(0.0f);
    call_after(countdown_fail_delay, &Failure::onfail);
}

// Closes a completed attempt: it ends the collision help, picks the rating or the success panel,
// pays the reward, switches off detection and hides the vehicle.
void Failure::onsuccess() {
    engine::SceneObject* gear = gear_control();
    show_child(gear, 10, false);
    show_child(gear, 11, false);
    prefs().set(keys::Collisionsoptionadapted, 0);
    set_collision_texts(" ");

    const int n = prefs().get(keys::levelnumber);
    CustomAnalytics::logDesignEvent(n == 0 ? std::string("Level_Completed_1")
                                           : "Level_Completed_" + std::to_string(n));

    Gamemng* g = manager();
    if (WIRED(fpc)) fpc->set_text("");
    if (WIRED(rewardtext))
        rewardtext->set_text(ui_text("plus_cones", {std::to_string(finish_reward)}));
    const int rated = prefs().get(keys::israted);
    // The rating panel needs a manager, one of the two level numbers and a stored israted other
    // than 1. The images and two buttons are hidden only while that value is 0.
    if ((n == first_rating_level || n == second_rating_level) && rated != 1 && g) {
        panel::show(WIRED_IN(g, ratepanel), true);
        prefs().set(keys::nowsuccess, 1);
        if (rated == 0) {
            for (engine::SceneObject* image : WIRED_IN(g, rateusimages)) panel::show(image, false);
            panel::show(WIRED_IN(g, thankyoubutton), false);
            panel::show(WIRED_IN(g, rateusbutton), false);
        }
    }

    set_driving_controls(false);
    lights_off();
    stop_engine();
    Handtoggle::ischeck = true;

    if (g) {
        // The rating panel takes the place of the success panel: while it is active the success
        // panel stays hidden, and nowsuccess was set to 1 above.
        if (!WIRED_IN(g, ratepanel) || !g->ratepanel->active_self())
            panel::show(WIRED_IN(g, successpanel), true);
        panel::set_enabled<Failure>(WIRED_IN(g, managerfailure), false);
        panel::set_enabled<Levelm>(WIRED_IN(g, manager), false);
    }

    set_kinematic(true);
    set_gas(0.0f);
    // Paid on every finish, replays included: 120 cones become 170.
    prefs().set(keys::cones, saturated_sum(prefs().get(keys::cones), finish_reward));
    engine::log().diagnostic("SU" + std::to_string(prefs().get(keys::levelnumber)));
    deactivate_vehicle();
}

// Ends the blink at once. The flag is cleared first so that a pending swap step cannot bring the
// warning look back.
void Failure::istruefalse() {
    is_fail = false;
    restore_obstacle();
}

// Treats levelnumber as a zero-based row of Make_Level. The result is null when there is no Levelm
// or the row lies outside the table, so callers must test it.
engine::SceneObject* Failure::current_course() const {
    Levelm* lm = Levelm::newinstance;
    if (!lm) return nullptr;
    const int n = prefs().get(keys::levelnumber);
    if (n < 0 || n >= static_cast<int>(lm->Make_Level.size())) return nullptr;
    return lm->Make_Level[static_cast<std::size_t>(n)].CourseRoot;
}

void Failure::play_finish_effect() {
    if (engine::SceneObject* zone = scene().find_by_name("GreenHexagonZone")) {
        if (auto* effect = zone->get_component<engine::ParticleSystem>()) effect->play();
    }
}

// Goes through the static current controller and does nothing when there is none or it has no idle
// sound.
void Failure::silence_idle_engine() {
    engine::VehicleController* current = engine::VehicleController::current;
    if (!current || !current->idle_engine_sound) return;
    current->idle_engine_sound->set_volume(0.0f);
    current->idle_engine_sound->set_pitch(0.0f);
}
