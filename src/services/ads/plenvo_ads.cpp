#include "services/ads/plenvo_ads.hpp"

#include <exception>
#include <stdexcept>

#include "driving/failure.hpp"
#include "flow/exchange_coins.hpp"
#include "flow/gamemng.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/rewarded_video.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/base/link_opener.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"

namespace {

engine::AdService& service() {
    engine::AdService* ads = engine::app().ads();
    if (ads == nullptr) throw std::runtime_error("no ad service is running");
    return *ads;
}

void info(const std::string& line) {
    engine::log().info(line);
}

void set_interactable(engine::SceneObject* object) {
    if (object == nullptr) return;
    if (auto* button = object->get_component<engine::Button>()) button->interactable = true;
}

}  // namespace

PlenvoAds* PlenvoAds::Instance() {
    if (_instance) return _instance;
    if (!engine::Application::exists()) return nullptr;
    if (engine::Scene* scene = engine::app().scene())
        _instance = scene->find_component<PlenvoAds>();
    return _instance;
}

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
    protect([this](engine::AdService& ads) {
        ads.initialise(userConsent);
        ads.load_rewarded_video(SceneIndex);
        HideBanner();
    });
}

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
        if (panel == nullptr) throw std::invalid_argument("ShowNativeAd was given no panel");
        ads.show_native_ad(*panel, SceneIndex);
    });
}

void PlenvoAds::HideNativeAd() {
    info("HideNativeAd");
    protect([this](engine::AdService& ads) { ads.hide_native_ad(SceneIndex); });
}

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

void PlenvoAds::ShowRewardedVideo(int reward) {
    rewardnumberc = reward;
    info("ShowRewardedVideo");
    protect([this](engine::AdService& ads) { ads.show_rewarded_video(SceneIndex); });
}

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

void PlenvoAds::onRewardedVideoCompleted() {
    info("onRewardedVideoCompleted");
}

void PlenvoAds::onRewardedVideoAdCompleted() {
    callback("onRewardedVideoAdCompleted");
    if (RewardedVideo* panel = scene().find_component<RewardedVideo>()) {
        if (ExchangeCoins::IsExchangeCoins) {
            set_interactable(panel->ExchnageCoinsButton);
            callback("onRewardedVideoAdCompleted ExchnageCoinsButton Active");
        }
        if (GetFreeTurn::IsGetFreeTurn) {
            set_interactable(panel->FreeTurnButton);
            callback("onRewardedVideoAdCompleted FreeTurnButton Active");
        }
    }
    pay(rewardnumberc);
}

// The reward of each code; the code stays, so a second completion pays again.
void PlenvoAds::pay(int reward) {
    Gamemng* gm = Gamemng::newinstance;
    switch (reward) {
        case 1:
            if (gm) gm->onmainwatchvideo();
            break;
        case 2:
            if (gm) gm->onstorepanelIAPbuttons(1);
            break;
        case 3:
            if (gm) gm->onskipleveloptionswatchvideo();
            break;
        case 4:
            if (gm) gm->onstorepanelIAP(3);
            break;
        case 5:
            if (gm) gm->onskipleveloptionswatchcones2();
            break;
        case 6:
            if (Failure* failure = Failure::newinstance) failure->onclickrevive();
            break;
        case 7:
            if (gm) gm->onLevelCollisionAdapted();
            break;
        default:
            break;
    }
}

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
