// The success and failure panels' buttons, and the revive offer's.
#include <string>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/vehicle_flags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "presentation/sound/checkforwhichsound.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loading.hpp"
#include "services/loading/loadingscreen.hpp"

// Leaves the success panel up while the advert and the loading panel come in. The delayed
// OnsuccessPause takes it down half a second later, so the change of screens is covered.
void Gamemng::onsuccessnext() {
    // After the last level the game goes on with the first. Wrapping before the event lets
    // it name the level about to be played, never one past the table.
    advance_levelnumber();
    start_engine(WIRED(car));
    CustomAnalytics::logDesignEvent("On_Next_Success_Panel_Level_Number_" + level_shown());
    panel::show(WIRED(loadingfornext));
    // Instance() can be null. Only the advert is then skipped, and the rest of the transition
    // still runs.
    if (PlenvoAds* ads = PlenvoAds::Instance()) {
        ads->SceneIndex = 3;
        ads->ShowInterstitial();
    }
    set_scrollbar(0.0f);
    call_after(0.5, &Gamemng::OnsuccessPause);
    set_outcome_and_level(false);
    open_short_loading();
    // The collision offer comes back on the next and restart buttons for as long as this
    // preference reads 0; onneverask stores 1 to end it.
    if (prefs().get(keys::neverask) == 0) panel::show(WIRED(watchvideonowcollision));
    engine::log().diagnostic("Ne" + std::to_string(prefs().get(keys::levelnumber)));
}

// Logs before the number can advance, so the event names the level just finished, where
// onsuccessnext names the one to come. The success panel goes at once instead of after a delay.
void Gamemng::onsuccessnextalternate() {
    CustomAnalytics::logDesignEvent("On_Next_Success_Panel_Level_Number_" + level_shown());
    set_scrollbar(0.0f);
    panel::hide(WIRED(successpanel));
    set_outcome_and_level(false);
    open_short_loading();
    // Completing the newest open level already moved the frontier; replay it from there.
    if (!Failure::added) advance_levelnumber();
    panel::show(WIRED(levelselection));
}

// The level number is not touched, so the same level is loaded again.
void Gamemng::onsuccessrestart() {
    start_engine(WIRED(car));
    CustomAnalytics::logDesignEvent("On_Restart_Success_Panel_Level_Number_" + level_shown());
    set_scrollbar(0.0f);
    panel::hide(WIRED(successpanel));
    open_short_loading();
    if (prefs().get(keys::neverask) == 0) panel::show(WIRED(watchvideonowcollision));
}

// Home raises loadingforads rather than the loading screen, and clears two sound flags that belong
// to other classes, so code outside this object sees the change too. Keep it in step with
// onfailhome, which differs only in its event and in the panel it hides.
void Gamemng::onsuccesshome() {
    CustomAnalytics::logDesignEvent("On_Home_Success_Panel_Level_Number_" + level_shown());
    Checkforwhichsound::yessound = false;
    panel::show(WIRED(loadingforads));
    set_scrollbar(0.0f);
    panel::hide(WIRED(successpanel));
    panel::hide(WIRED(gameplayui));
    set_outcome_and_level(false);
    VehicleFlags::soundcar = false;
    forget_attempt();
}

// The delayed half of onsuccessnext.
void Gamemng::OnsuccessPause() {
    panel::hide(WIRED(successpanel));
}

void Gamemng::onfailrestart() {
    CustomAnalytics::logDesignEvent("On_Restart_Fail_Panel_Level_" + level_shown());
    set_scrollbar(0.0f);
    // The failure panel stays up over the loading screen for a moment.
    call_after(0.5, &Gamemng::Onfailpause);
    // A kinematic body ignores forces. Clearing the flag hands the car back to physics for the new
    // attempt.
    set_kinematic(WIRED(car), false);
    // The component is switched on before its object, so the screen comes up with Loading already
    // enabled.
    panel::set_enabled<Loading>(WIRED(loadingscreen), true);
    panel::show(WIRED(loadingscreen));
    if (prefs().get(keys::neverask) == 0) panel::show(WIRED(watchvideonowcollision));
}

void Gamemng::onfailhome() {
    CustomAnalytics::logDesignEvent("On_Home_Fail_Panel_Level_" + level_shown());
    panel::show(WIRED(loadingforads));
    Checkforwhichsound::yessound = false;
    panel::hide(WIRED(failedpanel));
    panel::hide(WIRED(gameplayui));
    set_outcome_and_level(false);
    VehicleFlags::soundcar = false;
    forget_attempt();
}

void Gamemng::Onfailpause() {
    panel::hide(WIRED(failedpanel));
}

// Only gives the car back to physics; it hides no panel and changes no preference.
void Gamemng::newfailclose() {
    engine::log().trace("a");
    set_kinematic(WIRED(car), false);
}

void Gamemng::onfailskip() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
}

// Clears the banner only. The revive itself is granted by the RewardCode::revive handler set in
// register_rewards.
void Gamemng::onrevivenew() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
}

// Counterpart of onrevivenew: turning back from the offer asks for a banner again.
void Gamemng::onreviveback() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->ShowSmartBanner();
}
