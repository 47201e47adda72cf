/*
 * Forwards the game's advert requests to the engine's ad service and turns its reports into log
 * lines, a fallback banner or a reward. Requests run inside protect(), which logs a failure and
 * carries on; IsRewardedVideoAvailable calls the service directly. Most requests use SceneIndex,
 * so a caller must set the placement before asking. A rewarded video takes two steps:
 * ShowRewardedVideo stores the code, and onRewardedVideoAdCompleted later runs the watch listeners
 * and pays that code through the handler given to set_reward.
 */
#include "services/ads/plenvo_ads.hpp"

#include <exception>
#include <stdexcept>

#include "platform/ads/ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/base/link_opener.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

// Throws instead of returning null, so that inside protect() a missing service ends up as a log
// line like any other service error.
engine::AdService& service() {
    engine::AdService* ads = engine::app().ads();
    if (ads == nullptr) throw std::runtime_error("no ad service is running");
    return *ads;
}

void info(const std::string& line) {
    engine::log().trace(line);
}

}  // namespace

// Finds the wrapper in the current scene when the slot is empty, so it can be reached before its
// own on_create has run. The result is null when there is no application, no scene or no wrapper
// in the scene, so callers must check it.
PlenvoAds* PlenvoAds::Instance() {
    if (_instance) return _instance;
    if (!engine::Application::exists()) return nullptr;
    if (engine::Scene* scene = engine::app().scene())
        _instance = scene->find_component<PlenvoAds>();
    return _instance;
}

// The first wrapper to get here claims the slot unless Instance() has already filled it. A later
// one destroys its whole object, not just this component.
void PlenvoAds::on_create() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        scene().destroy(object());
    }
}

void PlenvoAds::on_start() {
    if (object().pending_destroy()) return;  // a second wrapper, on its way out
    info("PlenvoAds: initialising the ad service");
    // The service is initialised before the first video is loaded. If either call throws, the rest
    // of the block is skipped, HideBanner included.
    protect([this](engine::AdService& ads) {
        ads.initialise(userConsent);
        ads.load_rewarded_video(SceneIndex);
        HideBanner();
    });
}

// Looks the service up afresh for each block and passes it in. A throw abandons the remaining
// calls of that block, but the caller goes on as if it had succeeded. Only exceptions derived from
// std::exception are caught.
template <class F>
void PlenvoAds::protect(F&& calls) {
    try {
        calls(service());
    } catch (const std::exception& e) {
        engine::log().error(std::string("PlenvoAds: ") + e.what());
    }
}

void PlenvoAds::HideBanner() {
    info("HideBanner");
    protect([](engine::AdService& ads) { ads.hide_banner(); });
}

// The old banner is hidden first, and if that throws no new one is requested. The line is only a
// log label; the request carries the placement index.
void PlenvoAds::show_banner(const char* line) {
    protect([&](engine::AdService& ads) {
        ads.hide_banner();
        info(line);
        ads.show_banner(SceneIndex);
    });
}

void PlenvoAds::ShowSmartBanner() {
    protect([&](engine::AdService& ads) {
        ads.hide_banner();
        info(std::to_string(SceneIndex));
        info("ShowSmartBanner");
        ads.show_banner(SceneIndex);
    });
}

void PlenvoAds::ShowBigBannerTopLeft() {
    show_banner("ShowBigBannerTopLeft");
}

void PlenvoAds::ShowBigBannerTopRight() {
    show_banner("ShowBigBannerTopRight");
}

// The placement is set first because the three calls after it read SceneIndex. Each has its own
// protect(), so a failed banner does not stop the interstitial.
void PlenvoAds::show_panel_adverts(int placement) {
    SceneIndex = placement;
    HideBanner();
    ShowSmartBanner();
    ShowInterstitial();
}

void PlenvoAds::ShowInterstitial() {
    info("ShowInterstitial");
    protect([this](engine::AdService& ads) { ads.show_interstitial(SceneIndex); });
}

void PlenvoAds::ShowNativeAd(engine::SceneObject* panel) {
    info("ShowNativeAd");
    protect([&](engine::AdService& ads) {
        // Thrown inside protect(), so a null panel is logged and never dereferenced.
        if (panel == nullptr) throw std::invalid_argument("ShowNativeAd was given no panel");
        ads.show_native_ad(*panel, SceneIndex);
    });
}

void PlenvoAds::HideNativeAd() {
    info("HideNativeAd");
    protect([this](engine::AdService& ads) { ads.hide_native_ad(SceneIndex); });
}

// Takes the placement as an argument, so a more-apps icon can use its own index without changing
// SceneIndex for other requests. A null icon is logged under the caller's label.
void PlenvoAds::show_icon(const char* line, engine::SceneObject* icon, int placement) {
    info(line);
    protect([&](engine::AdService& ads) {
        if (icon == nullptr) throw std::invalid_argument(std::string(line) + " was given no icon");
        ads.show_icon_ad(*icon, placement);
    });
}

void PlenvoAds::hide_icon(const char* line, engine::SceneObject* icon, int placement) {
    info(line);
    protect([&](engine::AdService& ads) {
        if (icon == nullptr) throw std::invalid_argument(std::string(line) + " was given no icon");
        ads.hide_icon_ad(*icon, placement);
    });
}

void PlenvoAds::ShowAdIcon(engine::SceneObject* icon) {
    show_icon("ShowAdIcon", icon, SceneIndex);
}

void PlenvoAds::HideAdIcon(engine::SceneObject* icon) {
    hide_icon("HideAdIcon", icon, SceneIndex);
}

void PlenvoAds::MoreAppsShowAdIcon(engine::SceneObject* icon, int placement) {
    show_icon("MoreAppsShowAdIcon", icon, placement);
}

void PlenvoAds::MoreAppsHideAdIcon(engine::SceneObject* icon, int placement) {
    hide_icon("MoreAppsHideAdIcon", icon, placement);
}

void PlenvoAds::LoadRewardedVideo() {
    info("LoadRewardedVideo");
    protect([this](engine::AdService& ads) { ads.load_rewarded_video(SceneIndex); });
}

// The code is stored before the request because the completion report carries none:
// onRewardedVideoAdCompleted pays whatever rewardnumberc holds by then. A later request replaces
// the code even if showing its video fails.
void PlenvoAds::ShowRewardedVideo(RewardCode reward) {
    rewardnumberc = reward;
    info("ShowRewardedVideo");
    protect([this](engine::AdService& ads) { ads.show_rewarded_video(SceneIndex); });
}

// Throws when no service is running, so a caller that must not fail has to catch it.
bool PlenvoAds::IsRewardedVideoAvailable() {
    info("IsRewardedVideoAvailable");
    return service().rewarded_video_ready(SceneIndex);
}

void PlenvoAds::RateUs() {
    protect([](engine::AdService& ads) { engine::app().links().open(ads.rate_us_link()); });
    info("RateUs");
}

void PlenvoAds::MoreApps() {
    info("MoreApps");
    protect([](engine::AdService& ads) { engine::app().links().open(ads.more_apps_link()); });
}

void PlenvoAds::callback(const char* name) {
    info(std::string("Native Callabcks ") + name);
}

void PlenvoAds::onInitialized(const std::string& notification) {
    info("Native Callabcks " + notification);
}

void PlenvoAds::onInterstitialAdShown() {
    callback("onInterstitialAdShown");
}

void PlenvoAds::onInterstitialAdClicked() {
    callback("onInterstitialAdClicked");
}

void PlenvoAds::onVideoAdShown() {
    callback("onVideoAdShown");
}

void PlenvoAds::onVideoAdClicked() {
    callback("onVideoAdClicked");
}

void PlenvoAds::onRewardedVideoAdShown() {
    callback("onRewardedVideoAdShown");
}

void PlenvoAds::onRewardedVideoAdClick() {
    callback("onRewardedVideoAdClick");
}

void PlenvoAds::onPopupAdShown() {
    callback("onPopupAdShown");
}

void PlenvoAds::onNativeAdLoaded() {
    callback("onNativeAdLoaded");
}

// A banner takes the place of the native ad that did not come.
void PlenvoAds::onNativeAdFailedToLoad() {
    ShowSmartBanner();
    callback("onNativeAdFailedToLoad");
}

// Only logs; rewards are paid from onRewardedVideoAdCompleted, so paying here too could reward one
// video twice.
void PlenvoAds::onRewardedVideoCompleted() {
    info("onRewardedVideoCompleted");
}

void PlenvoAds::set_reward(RewardCode code, engine::Component& owner, std::function<void()> pay) {
    rewards_[code] = {&owner, std::move(pay)};
}

void PlenvoAds::add_watch_listener(engine::Component& owner,
                                   std::function<void(PlenvoAds&)> listener) {
    // Listeners add up, unlike reward handlers: registering the same one twice runs it twice per
    // video.
    watch_listeners_.push_back({&owner, std::move(listener)});
}

void PlenvoAds::onRewardedVideoAdCompleted() {
    callback("onRewardedVideoAdCompleted");
    // A listener added meanwhile hears the next video.
    for (std::size_t i = 0, n = watch_listeners_.size(); i < n; ++i) {
        // Copied because a listener may add another, and the vector's growth would invalidate a
        // reference into it. Entries whose owner is gone are skipped but stay in the list, which
        // keeps the indices steady.
        const auto listener = watch_listeners_[i];
        if (listener.owner) listener.run(*this);
    }
    pay(rewardnumberc);
}

// The code stays, so a second completion pays again.
void PlenvoAds::pay(RewardCode reward) {
    // A video asked for with no code is a normal case, so it ends quietly instead of logging an
    // error.
    if (reward == RewardCode::none) return;
    auto it = rewards_.find(reward);
    // A handler whose owner has been destroyed counts as missing, since its function may still
    // refer to that owner. For code 2 the line then ends in "2 (triple_cones)".
    if (it == rewards_.end() || !it->second.owner) {
        engine::log().error("PlenvoAds: nothing pays reward code " + to_string(reward));
        return;
    }
    const std::function<void()> run = it->second.run;  // a handler may set another
    run();
}

// The quoted names are separate from the C++ ones, so renaming a method should leave its text
// alone, or lookups by the old name stop matching. Methods that take a scene object or register
// handlers are not listed.
void PlenvoAds::describe(engine::TypeInfo& t) {
    t.method("HideBanner", &PlenvoAds::HideBanner)
        .method("ShowSmartBanner", &PlenvoAds::ShowSmartBanner)
        .method("ShowBigBannerTopLeft", &PlenvoAds::ShowBigBannerTopLeft)
        .method("ShowBigBannerTopRight", &PlenvoAds::ShowBigBannerTopRight)
        .method("ShowInterstitial", &PlenvoAds::ShowInterstitial)
        .method("HideNativeAd", &PlenvoAds::HideNativeAd)
        .method("LoadRewardedVideo", &PlenvoAds::LoadRewardedVideo)
        .method("ShowRewardedVideo", &PlenvoAds::ShowRewardedVideo)
        .method("RateUs", &PlenvoAds::RateUs)
        .method("MoreApps", &PlenvoAds::MoreApps)
        .method("onRewardedVideoAdCompleted", &PlenvoAds::onRewardedVideoAdCompleted)
        .method("onNativeAdFailedToLoad", &PlenvoAds::onNativeAdFailedToLoad);
}
