// The cones that watched videos pay, the triple-reward offer they open, and the
// collision-help option a video buys.
#include <string>

#include "driving/failure.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/prefs/pref_store.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/mainloading.hpp"

namespace {

constexpr int video_cones = 100;
// Paid on top of the first 100, so both together make 300, three times a single reward.
constexpr int triple_cones = 200;
constexpr double missout_delay = 2.0;  // before the offer may be declined
constexpr double toast_time = 1.5;
constexpr double main_loading_delay = 0.1;

}  // namespace

// Each watched video pays through the handler of the code it was asked with.
void Gamemng::register_rewards() {
    PlenvoAds* ads = PlenvoAds::Instance();
    // Without an ads service no handler is set, and request_video refuses as well, so no reward is
    // left waiting.
    if (!ads) return;
    // The handlers capture this, so they must not run once this Gamemng is gone; the object itself
    // is passed along as the second argument.
    ads->set_reward(RewardCode::main_menu_cones, *this, [this] { onmainwatchvideo(); });
    ads->set_reward(RewardCode::triple_cones, *this, [this] { onstorepanelIAPbuttons(1); });
    ads->set_reward(RewardCode::skip_to_frontier, *this,
                    [this] { onskipleveloptionswatchvideo(); });
    ads->set_reward(RewardCode::store_cones, *this, [this] { onstorepanelIAP(3); });
    ads->set_reward(RewardCode::skip_played_level, *this,
                    [this] { onskipleveloptionswatchcones2(); });
    // The revive is the outcome detection's in use, whichever car that is by then.
    ads->set_reward(RewardCode::revive, *this, [] {
        if (Failure* failure = Failure::newinstance) failure->onclickrevive();
    });
    ads->set_reward(RewardCode::collision_help, *this, [this] { onLevelCollisionAdapted(); });
}

// True means only that a video was asked for, not that it was watched. Payment comes later through
// the handler registered for the same code, so callers here must not pay on the result.
bool Gamemng::request_video(RewardCode reward) {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (!ads) return false;
    ads->LoadRewardedVideo();
    ads->ShowRewardedVideo(reward);
    return true;
}

void Gamemng::showvideomain() {
    request_video(RewardCode::main_menu_cones);
}

void Gamemng::increasetextmain() {
    onmainwatchvideo();
}

void Gamemng::onmainwatchvideo() {
    pay_reward(video_cones, "On_Watch_Video_MainMenu");
}

void Gamemng::threetimeswatchvideo() {
    request_video(RewardCode::triple_cones);
}

// 1 accepts the offer and pays, 0 declines it, and other values do nothing. Both answers take down
// the offer and its decline button and clear isactivenow.
void Gamemng::onstorepanelIAPbuttons(int val) {
    if (val == 1) {
        prefs().set(keys::cones, prefs().get(keys::cones) + triple_cones);
        panel::hide(WIRED(threetimesconesreward));
        panel::hide(WIRED(missoutbutton));
        isactivenow = false;
        show_reward("+" + std::to_string(triple_cones));
        CustomAnalytics::logDesignEvent("On_Three_Times_Reward");
    } else if (val == 0) {
        panel::hide(WIRED(threetimesconesreward));
        isactivenow = false;
        panel::hide(WIRED(missoutbutton));
    }
}

void Gamemng::showvideostore() {
    request_video(RewardCode::store_cones);
}

void Gamemng::increasetextstore() {
    onstorepanelIAP(3);
}

// Pays only for 3, the value passed by both the store_cones handler and increasetextstore.
void Gamemng::onstorepanelIAP(int val) {
    if (val == 3) pay_reward(video_cones, "On_Store_Watch_Video");
}

// A first video pays and offers a second one for twice as much.
void Gamemng::pay_reward(int cones, const std::string& event) {
    // A player with 50 cones has 150 after this line, and 350 if the second video is watched too.
    prefs().set(keys::cones, prefs().get(keys::cones) + cones);
    panel::set_text(WIRED(rewardtext), "+" + std::to_string(cones));
    // Marks the offer as open until onstorepanelIAPbuttons closes it.
    isactivenow = true;
    panel::show(WIRED(threetimesconesreward));
    // The button that declines the offer is held back for two seconds, so the offer is seen first.
    call_after(missout_delay, &Gamemng::onmissout);
    CustomAnalytics::logDesignEvent(event);
}

void Gamemng::onmissout() {
    panel::show(WIRED(missoutbutton));
}

void Gamemng::show_reward(const std::string& text) {
    // Without a toast label nothing is shown or scheduled. The caller has already stored the
    // cones, so the payment does not depend on it.
    if (!WIRED(rewardtoast)) return;
    rewardtoast->set_text(text);
    panel::show(&rewardtoast->object());
    call_after(toast_time, &Gamemng::hiderewardtoast);
}

void Gamemng::hiderewardtoast() {
    // Tested again because this runs later, from a delayed call.
    if (WIRED(rewardtoast)) panel::hide(&rewardtoast->object());
}

void Gamemng::showvideoadapted() {
    request_video(RewardCode::collision_help);
}

// Turns the collision help on and shows the count on both labels, for example "Collisions 1/2".
// When ismain is 1 the main loading follows after a tenth of a second, whereas the two refusals
// below start it at once.
void Gamemng::onLevelCollisionAdapted() {
    CustomAnalytics::logDesignEvent("On_Watch_Video_Collisions");
    prefs().set(keys::Collisionsoptionadapted, 1);
    set_collision_texts("Collisions " + std::to_string(prefs().get(keys::collisions)) + "/2");
    if (prefs().get(keys::ismain) == 1) call_after(main_loading_delay, &Gamemng::mainon);
    panel::hide(WIRED(watchvideonowcollision));
}

void Gamemng::onLevelCollisionAdaptedno() {
    CustomAnalytics::logDesignEvent("On_No_Collisions");
    prefs().set(keys::Collisionsoptionadapted, 0);
    // A single space blanks both labels, since no count applies without the help.
    set_collision_texts(" ");
    if (prefs().get(keys::ismain) == 1) mainon();
    panel::hide(WIRED(watchvideonowcollision));
}

// Stops the next and restart buttons from offering the help. Collisionsoptionadapted is not
// written, so the last yes or no stays in force.
void Gamemng::onneverask() {
    prefs().set(keys::neverask, 1);
    CustomAnalytics::logDesignEvent("On_Collision_NeverAsk");
    if (prefs().get(keys::ismain) == 1) mainon();
    panel::hide(WIRED(watchvideonowcollision));
}

void Gamemng::set_collision_texts(const std::string& text) {
    panel::set_text(WIRED(collisiontext1), text);
    panel::set_text(WIRED(collisiontext2), text);
}
