// The revive: a failed attempt goes on from the newest pose saved before the crash in which
// the car touches nothing.
#include <string>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loadingscreen.hpp"

namespace {

// One price serves the balance test, the store request and the deduction, so they cannot drift
// apart.
constexpr int revive_price = 200;

// The crash stopped the beeper. It starts again only if the car's direction is still -1, so a car
// that was not reversing comes back silent.
void restart_reverse_beeper(engine::Scene& scene) {
    engine::VehicleController* car = engine::VehicleController::current;
    if (!car || car->direction() != -1) return;
    if (engine::SceneObject* beeper = scene.find_by_name("Audio Source Reverse")) {
        if (auto* source = beeper->get_component<engine::AudioSource>()) source->play();
    }
}

}  // namespace

// The failure step hides the vehicle, but every revive step finds it by its tag: bring it
// back (its outcome detection stays off) before anything is offered, paid or consumed.
void Failure::bring_back_vehicle() {
    // The test makes repeated calls harmless: offerrevive brings the car back, and onclickrevive
    // asks for it again.
    if (!object().active_self()) object().set_active(true);
}

void Failure::offerrevive() {
    bring_back_vehicle();
    askforrevive();
}

// Opens the offer and ends any blink, but neither moves the car nor charges anything; that waits
// for the player's choice.
void Failure::askforrevive() {
    if (Gamemng* g = manager()) {
        panel::show(WIRED_IN(g, revivepanel));
        panel::set_enabled<loadingscreen>(WIRED_IN(g, revivepanel), true);
    }
    is_fail = false;
    restore_obstacle();
}

// Only requests the video, tagged with the revive reward code. The car is not restored here, and
// without an ads instance nothing happens.
void Failure::showvideomain() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) {
        ads->LoadRewardedVideo();
        ads->ShowRewardedVideo(RewardCode::revive);
    }
}

void Failure::increasetextmain() {
    onclickrevive();
}

// The revive that costs no cones. Both flags are raised before the pose is chosen and the car
// restored, so they already stand when the components are enabled again.
void Failure::onclickrevive() {
    bring_back_vehicle();
    restart_reverse_beeper(scene());
    isrevive = true;
    itsforrevive = true;
    Gamemng* g = manager();
    if (g) panel::hide(WIRED_IN(g, failedpanel));
    CustomAnalytics::logDesignEvent("Revive_on_Level_" + level_shown());
    // The result is ignored because nothing is charged here: pos and rot are filled in either
    // case, at worst with the spawn point.
    choose_revive_pose();
    restore_after_revive(false);
}

void Failure::onclickrevivecones() {
    restart_reverse_beeper(scene());
    CustomAnalytics::logDesignEvent("Revive_for_cones_on_Level_" + level_shown());
    is_fail = false;
    restore_obstacle();
    Gamemng* g = manager();
    // A balance of 199 is sent to the store, and exactly 200 is enough and leaves 0. The test
    // comes before the revive flags and the pose, so a refused player has lost nothing.
    if (prefs().get(keys::cones) < revive_price) {
        if (g) g->open_store_short_of(revive_price);
        panel::set_text(WIRED(fpc), "");
        prefs().set(keys::nowrevive, 1);
        return;
    }
    bring_back_vehicle();
    isrevive = true;
    itsforrevive = true;
    // A car put back against an obstacle would fail again at once: that is not worth cones.
    if (choose_revive_pose()) prefs().set(keys::cones, prefs().get(keys::cones) - revive_price);
    restore_after_revive(true);
}

// Expects pos and rot to be chosen already. It moves the car there, clears speed, gas, lights and
// blink, swaps the panels back to play and turns driving on again; `paid` only decides when the
// panels change.
void Failure::restore_after_revive(bool paid) {
    Gamemng* g = manager();
    panel::set_text(WIRED(fpc), "");
    if (engine::SceneObject* player = scene().find_by_tag(tags::player)) {
        player->transform().set_position(pos);
        player->transform().set_euler_angles(rot);
    }
    restore_obstacle();
    set_gas(0.0f);
    set_speed_zero();
    beams_off();
    set_kinematic(true);
    // The unpaid revive hid the failure panel in onclickrevive, so the play controls can return
    // now. The paid one still has that panel up and swaps both below.
    if (g && !paid) panel::show(WIRED_IN(g, gameplayui));
    set_indicators_off();
    if (g) {
        panel::hide(WIRED_IN(g, revivepanel));
        panel::set_enabled<loadingscreen>(WIRED_IN(g, revivepanel), false);
        if (paid) {
            panel::hide(WIRED_IN(g, failedpanel));
            panel::show(WIRED_IN(g, gameplayui));
        }
    }
    is_fail = false;
    restore_obstacle();
    // The component was switched off with its panel above and is switched on again here, so it
    // ends enabled while the panel stays hidden.
    if (g) panel::set_enabled<loadingscreen>(WIRED_IN(g, revivepanel), true);
    set_driving_controls(true);
    beams_off();
    set_indicators_off();
    if (engine::VehicleController* car = controller()) car->start_engine();
    if (g) {
        // Undoes the disabling done by onfail. It comes last, so detection resumes with the car
        // already at its new pose and the obstacle in its own look.
        panel::set_enabled<Failure>(WIRED_IN(g, managerfailure), true);
        panel::set_enabled<Levelm>(WIRED_IN(g, manager), true);
    }
}

void Failure::beams_off() {
    if (engine::VehicleController* car = controller()) {
        car->low_beam = false;
        car->high_beam = false;
    }
}

// Like beams_off, does nothing when the vehicle has no controller.
void Failure::set_indicators_off() {
    if (engine::VehicleController* car = controller()) {
        car->indicators = engine::VehicleController::Indicators::off;
    }
}
