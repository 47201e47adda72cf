// The rating dialog, the level feedback row, the sound switch, the more-apps link and the
// quit dialog.
#include <string>
#include <vector>

#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/base/log.hpp"
#include "presentation/settings/forsound.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

constexpr int last_thank_you_star = 2;  // three stars or fewer only get a thank-you

}  // namespace

// Shows exactly one of the two panels and hides the other, depending on whether a rating has
// already been stored.
void Gamemng::rateus() {
    const bool rated = prefs().get(keys::israted) != 0;
    panel::show(WIRED(alreadyrated), rated);
    panel::show(WIRED(ratepanel), !rated);
    // Opened over the main menu: answering it must not bring back the last result panel.
    ratingfrommenu = true;
    CustomAnalytics::logDesignEvent("On_Rate_Main_Menu");
}

// val is the zero-based index of the star touched: 2 lights stars 0, 1 and 2, which makes three
// stars. It is stored before the israted test, so a player who has already rated still changes the
// stored value but sees no change in the dialog.
void Gamemng::rateuspanel(int val) {
    prefs().set(keys::stars, val);
    if (prefs().get(keys::israted) != 0) return;
    const std::vector<engine::SceneObject*>& stars = WIRED(rateusimages);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        panel::show(stars[i], static_cast<int>(i) <= val);
    }
    engine::log().trace("ISRATED" + std::to_string(val));
    // With no store page to send the player to, every answer is thanked.
    if (prefs().get(keys::stars) <= last_thank_you_star ||
        engine::app().settings().store_page_url.empty()) {
        panel::show(WIRED(thankyoubutton));
        panel::hide(WIRED(rateusbutton));
    } else {
        engine::log().trace("ISRATED" + std::to_string(prefs().get(keys::stars)));
        panel::hide(WIRED(thankyoubutton));
        panel::show(WIRED(rateusbutton));
    }
}

// Brings back the result panel that the rating dialog covered, chosen by the nowfail and
// nowsuccess preferences.
void Gamemng::back_to_result(bool success_over_store) {
    const bool from_menu = ratingfrommenu;
    // The flag counts for one closing only. It is cleared before the early return, so a later
    // dialog opened from a result panel does bring that panel back.
    ratingfrommenu = false;
    if (from_menu) return;
    const bool store_up = panel::showing(WIRED(storepanel));
    if (prefs().get(keys::nowfail) == 1 && !store_up) panel::show(WIRED(failedpanel));
    // With the store open, the failure panel stays hidden, while the success panel still returns
    // if the caller passed true. Of the callers here, only oncloserate does.
    if (prefs().get(keys::nowsuccess) == 1 && (success_over_store || !store_up)) {
        panel::show(WIRED(successpanel));
    }
}

void Gamemng::onrated() {
    back_to_result(false);
    // From now on rateus shows the already-rated panel, and rateuspanel leaves the stars and
    // buttons as they are.
    prefs().set(keys::israted, 1);
    engine::app().links().open(engine::app().settings().store_page_url);
    CustomAnalytics::logDesignEvent("On_Rate_Greater_Than_Three_Stars");
}

// Stores the rating without opening a link. The event depends on the stored stars because high
// answers are also thanked when there is no store page: a stored 3, meaning four stars, logs the
// greater-than-three event.
void Gamemng::onrated2() {
    back_to_result(false);
    prefs().set(keys::israted, 1);
    CustomAnalytics::logDesignEvent(prefs().get(keys::stars) <= last_thank_you_star
                                        ? "On_Rate_Less_or_Equal_To_Three_Stars"
                                        : "On_Rate_Greater_Than_Three_Stars");
}

// Does not set israted, so closing the dialog leaves the player free to rate later.
void Gamemng::oncloserate() {
    back_to_result(true);
}

void Gamemng::onfeedback(std::string val) {
    // The buttons are taken from newinstance, which need not be this object. When it is null they
    // stay visible, but the thanks and the event still follow.
    if (Gamemng* current = newinstance) {
        for (engine::SceneObject* button : WIRED_IN(current, Feedbackbuttons)) panel::hide(button);
    }
    panel::show(WIRED(Feedback_Thankyou));
    // No separator is put between the answer and the level: "Good" on level 7 gives
    // "Feedback_Good7".
    CustomAnalytics::logDesignEvent("Feedback_" + val + level_shown());
}

// Takes effect at once through the master volume and also records the choice in isvolume.
void Gamemng::soundon() {
    Forsound::chk = true;
    engine::app().audio().set_master_volume(1.0f);
    prefs().set(keys::isvolume, 1);
    CustomAnalytics::logDesignEvent("On_Sounds_ON");
}

// Mirrors soundon with volume and preference at 0. chk becomes true in both, so it cannot tell on
// from off.
void Gamemng::soundoff() {
    Forsound::chk = true;
    engine::app().audio().set_master_volume(0.0f);
    prefs().set(keys::isvolume, 0);
    CustomAnalytics::logDesignEvent("On_Sounds_OFF");
}

void Gamemng::moreapps() {
    engine::app().links().open(engine::app().settings().developer_page_url);
    CustomAnalytics::logDesignEvent("On_More_Apps");
}

// Only asks; the game is left through onquityes, and onquitno puts the menu back.
void Gamemng::Exit() {
    panel::hide(WIRED(MainMenu));
    panel::show(WIRED(exitpanel));
    CustomAnalytics::logDesignEvent("Exit_Button_Pressed");
}

void Gamemng::onquityes() {
    // Logged before the quit request, while the game is certain to be running.
    CustomAnalytics::logDesignEvent("On_Quit_Yes");
    engine::app().request_quit();
}

void Gamemng::onquitno() {
    panel::hide(WIRED(exitpanel));
    panel::show(WIRED(MainMenu));
    if (PlenvoAds* ads = PlenvoAds::Instance()) {
        // The banner already up is taken down before the one for the menu is requested.
        ads->HideBanner();
        ads->SceneIndex = 1;
        ads->ShowSmartBanner();
    }
}
