#pragma once
#include <string>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class AdService;
class SceneObject;
class TypeInfo;
}  // namespace engine

// The game's one way to adverts: every banner, interstitial, native and icon ad and rewarded
// video goes through here with the current placement index. It remembers the reward code of
// the last rewarded-video request and, when the service reports that video watched to the
// end, calls the reward of that code. Service errors are logged and swallowed, so an advert
// never breaks the game.
class PlenvoAds final : public engine::Component {
public:
    bool userConsent = false;  // designer-set: passed to the service once, at start-up
    int SceneIndex = 0;        // the placement index passed with every request
    int rewardnumberc = 0;     // the reward code of the last rewarded-video request

    static inline engine::InstanceSlot<PlenvoAds> _instance;
    // The shared wrapper: the registered one while it lives, else the one in the scene.
    static PlenvoAds* Instance();

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_start() override;

    void HideBanner();
    void ShowSmartBanner();
    void ShowBigBannerTopLeft();
    void ShowBigBannerTopRight();
    void ShowInterstitial();
    // What a panel's advert component asks for as it shows: its placement's smart banner in
    // place of the last banner, then an interstitial.
    void show_panel_adverts(int placement);
    void ShowNativeAd(engine::SceneObject* panel);
    void HideNativeAd();
    void ShowAdIcon(engine::SceneObject* icon);
    void HideAdIcon(engine::SceneObject* icon);
    void MoreAppsShowAdIcon(engine::SceneObject* icon, int placement);
    void MoreAppsHideAdIcon(engine::SceneObject* icon, int placement);
    void LoadRewardedVideo();
    void ShowRewardedVideo(int reward);
    // Unprotected: a service error reaches the caller.
    bool IsRewardedVideoAvailable();
    void RateUs();
    void MoreApps();

    // What the ad service reports, delivered on the frame loop to the shared instance.
    void onInitialized(const std::string& notification);
    void onInterstitialAdShown();
    void onInterstitialAdClicked();
    void onVideoAdShown();
    void onVideoAdClicked();
    void onRewardedVideoAdShown();
    void onRewardedVideoAdCompleted();
    void onRewardedVideoAdClick();
    void onPopupAdShown();
    void onNativeAdLoaded();
    void onNativeAdFailedToLoad();
    void onRewardedVideoCompleted();

private:
    void show_banner(const char* line);
    void show_icon(const char* line, engine::SceneObject* icon, int placement);
    void hide_icon(const char* line, engine::SceneObject* icon, int placement);
    // Runs `calls` against the service; an error (or no service) is logged and dropped.
    template <class F>
    void protect(F&& calls);
    void callback(const char* name);
    void pay(int reward);
};
