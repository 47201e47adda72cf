#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"
#include "platform/scene/object_ref.hpp"
#include "services/ads/reward_code.hpp"

namespace engine {
class AdService;
class SceneObject;
class TypeInfo;
}  // namespace engine

// The game's one way to adverts: every banner, interstitial, native and icon ad and rewarded
// video goes through here with the current placement index. It remembers the reward code of
// the last rewarded-video request and, when the service reports that video watched to the
// end, tells the game's watch listeners and then runs the handler the game registered for
// that code. Service errors are logged and swallowed, so an advert never breaks the game.
class PlenvoAds final : public engine::Component {
public:
    bool userConsent = false;  // designer-set: passed to the service once, at start-up
    int SceneIndex = 0;        // the placement index passed with every request
    RewardCode rewardnumberc = RewardCode::none;  // the code of the last rewarded-video request

    static inline engine::InstanceSlot<PlenvoAds> _instance;
    // The shared wrapper: the registered one while it lives, else the one in the scene.
    static PlenvoAds* Instance();

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_start() override;

    // What a watched video asked with `code` pays, for as long as `owner` lives; a later
    // handler for the same code takes the place of the earlier one.
    void set_reward(RewardCode code, engine::Component& owner, std::function<void()> pay);
    // Runs for every video watched to the end while `owner` lives, before its reward.
    void add_watch_listener(engine::Component& owner, std::function<void(PlenvoAds&)> listener);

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
    void ShowRewardedVideo(RewardCode reward);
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
    // Logs `name` as the service's callbacks are logged.
    void callback(const char* name);

private:
    void show_banner(const char* line);
    void show_icon(const char* line, engine::SceneObject* icon, int placement);
    void hide_icon(const char* line, engine::SceneObject* icon, int placement);
    // Runs `calls` against the service; an error (or no service) is logged and dropped.
    template <class F>
    void protect(F&& calls);
    void pay(RewardCode reward);

    template <class F>
    struct Handler {
        engine::ObjectRef<engine::Component> owner;
        std::function<F> run;
    };
    std::map<RewardCode, Handler<void()>> rewards_;
    std::vector<Handler<void(PlenvoAds&)>> watch_listeners_;
};
