// Pause, resume, restart and home from the pause panel. Pausing freezes only the player's
// car: the game clock, traffic and delayed calls go on.
#include <string>
#include <vector>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "driving/vehicle_flags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/sound/checkforwhichsound.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loading.hpp"

namespace {

constexpr double pause_panel_linger = 0.5;  // over the loading screen, seconds

// Searches the scene by name on each call and gives null when the object or its audio source is
// missing. Callers test for that, so renaming the object in the scene silences the beeper without
// an error.
engine::AudioSource* reverse_beeper(engine::Scene& scene) {
    engine::SceneObject* beeper = scene.find_by_name("Audio Source Reverse");
    return beeper ? beeper->get_component<engine::AudioSource>() : nullptr;
}

// The index is the child's place under its parent, so reordering the children in the scene changes
// which widget is found. A null parent gives null.
template <class T>
T* child_component(engine::SceneObject* parent, std::size_t index) {
    return parent ? panel::component<T>(parent->child(index)) : nullptr;
}

void set_button(engine::SceneObject* parent, std::size_t index, bool interactable) {
    if (auto* button = child_component<engine::Button>(parent, index)) {
        button->interactable = interactable;
    }
}

// Puts one gear widget back to its starting state. The child numbers are tied to the widget's
// layout in the scene and must change together with it.
void reset_gear_widget(engine::SceneObject* gear) {
    if (!gear) return;
    if (auto* bar = child_component<engine::ScrollBar>(gear, 6)) bar->set_value(0.0f);
    set_button(gear, 8, false);
    if (auto* lamp = child_component<engine::RawImage>(gear, 7)) lamp->set_enabled(false);
    // Children 8 and 9 work as a pair: 8 ends hidden and not clickable, 9 shown and clickable.
    // Both properties are set for each, because a button hidden while still interactable would
    // come back clickable.
    set_button(gear, 9, true);
    panel::show(gear->child(9));
    panel::hide(gear->child(8));
    panel::set_fill(child_component<engine::Image>(gear, 3), 1.0f);
    panel::set_fill(child_component<engine::Image>(gear, 4), 0.0f);
}

}  // namespace

void Gamemng::reset_gear_widgets() {
    const std::vector<engine::SceneObject*>& gears = WIRED(newgear);
    // Resets at most the first two widgets: with three in the list, indexes 0 and 1 are reset and
    // 2 is left alone. The size test covers a shorter or empty list.
    for (std::size_t i = 0; i < gears.size() && i < 2; ++i) reset_gear_widget(gears[i]);
}

// Showing the pause panel is what makes paused() true; no separate flag is kept. Each lookup is
// tested on its own, so a missing beeper, controller or player does not keep the panel from
// opening.
void Gamemng::pause() {
    if (engine::AudioSource* beeper = reverse_beeper(scene())) beeper->stop();
    if (engine::VehicleController* current = engine::VehicleController::current) {
        if (current->idle_engine_sound) {
            // The idle sound is turned down to nothing rather than stopped, so the source itself
            // is left as it was.
            current->idle_engine_sound->set_volume(0.0f);
            current->idle_engine_sound->set_pitch(0.0f);
        }
    }
    panel::show(WIRED(pausepanel));
    if (engine::SceneObject* player = scene().find_by_tag(tags::player)) {
        // The vehicle is stopped before its body turns kinematic, since from then on forces no
        // longer act on it.
        stop_vehicle(player);
        set_kinematic(player, true);
    }
    CustomAnalytics::logDesignEvent("Level_Paused_" + level_shown());
}

// pause() stops the reverse beeper whatever the gear, so it is started again here only if the car
// is still in reverse, which is direction -1.
void Gamemng::onpauseresume() {
    engine::VehicleController* current = engine::VehicleController::current;
    if (current && current->direction() == -1) {
        if (engine::AudioSource* beeper = reverse_beeper(scene())) beeper->play();
    }
    CustomAnalytics::logDesignEvent("On_Resume_Pause_Panel_Level_Number_" + level_shown());
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
    panel::hide(WIRED(pausepanel));
    panel::set_enabled<Failure>(WIRED(managerfailure), false);
    panel::show(WIRED(car));
    // Undoes the freeze made by pause(). That one finds the car by the player tag and this one
    // uses the wired car, so both must lead to the same object.
    set_kinematic(WIRED(car), false);
}

// The pause panel is left up over the loading screen until the delayed pauseres hides it, so
// paused() stays true for that half second.
void Gamemng::onpauserestart() {
    reset_gear_widgets();
    CustomAnalytics::logDesignEvent("On_Restart_Pause_Panel_Level_Number_" + level_shown());
    set_scrollbar(0.0f);
    set_outcome_and_level(false);
    panel::show(WIRED(loadingscreen));
    call_after(pause_panel_linger, &Gamemng::pauseres);
    panel::set_enabled<Loading>(WIRED(loadingscreen), true);
    if (prefs().get(keys::neverask) == 0) panel::show(WIRED(watchvideonowcollision));
    panel::show(WIRED(car));
}

// Leaves the level as the result panels' home buttons do: loadingforads up, pause panel and
// gameplay UI down, both sound flags cleared and the attempt forgotten.
void Gamemng::onpausehome() {
    CustomAnalytics::logDesignEvent("On_Home_Pause_Panel_Level_Number_" + level_shown());
    panel::show(WIRED(loadingforads));
    panel::hide(WIRED(pausepanel));
    panel::hide(WIRED(gameplayui));
    set_outcome_and_level(false);
    VehicleFlags::soundcar = false;
    Checkforwhichsound::yessound = false;
    forget_attempt();
}

// True only while the player can really steer: the pause button is visible, nothing in the list
// below is up, a player car exists and the main menu is not active.
bool Gamemng::driving() const {
    // The null test must come first, as the button is dereferenced right after it.
    if (!WIRED(pausebutton) || !pausebutton->active_in_hierarchy() || paused()) return false;
    // A new panel that covers the game has to join this list, or driving() goes on returning true
    // underneath it.
    for (const engine::SceneObject* over :
         {WIRED(failedpanel), WIRED(successpanel), WIRED(revivepanel), WIRED(loadingscreen),
          WIRED(mainloadingscreen), WIRED(loadingforads), WIRED(loadingfornext), WIRED(storepanel),
          WIRED(ratepanel), WIRED(onpauseskipper), WIRED(onpauseskippersecond)}) {
        if (panel::showing(over)) return false;
    }
    // The scene is searched last, so the cost is paid only when no panel has already settled the
    // answer.
    const engine::SceneObject* player = scene().find_by_tag(tags::player);
    // A main menu that is not wired counts as not showing.
    return player != nullptr && (!WIRED(MainMenu) || !MainMenu->active_in_hierarchy());
}

// The panel's visibility is the pause state. Code that hides pausepanel therefore ends the pause
// for driving(), even if the car is still kinematic.
bool Gamemng::paused() const {
    return panel::showing(WIRED(pausepanel));
}

void Gamemng::pauseres() {
    panel::hide(WIRED(pausepanel));
}
