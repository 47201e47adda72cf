#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/ad_config.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/base/recent_records.hpp"
#include "platform/scene/object_ref.hpp"

namespace engine {

class NotificationQueue;

// The ad service the game runs with: no network, every request recorded, and a model of
// what a real one would put on screen, for the window layer to draw (it draws over the
// game and takes the taps while an overlay is up). With showing off it stands for a
// service that never has an ad to fill: nothing is shown, the no-fill notifications follow.
//
// Recorded calls read "init:true", "banner:N", "hide-banner", "interstitial:N",
// "load-video:N", "show-video:N", "video-ready?:N", "native:N", "hide-native:N", "icon:N",
// "hide-icon:N", "rate-us", "more-apps" (N the placement index), failing calls included.
class SimulatedAdService final : public AdService {
public:
    static constexpr float interstitial_close_delay = 2.0f;  // real seconds
    static constexpr float rewarded_video_seconds = 5.0f;
    static constexpr const char* initialised_notification = "onInitializationComplete";

    enum class OverlayKind { interstitial, rewarded_video };

    struct Overlay {
        OverlayKind kind;
        int placement;
        float elapsed = 0.0f;  // real seconds since it came up
        // Rewarded video: left of the countdown. Interstitial: until it can be closed.
        float seconds_left() const;
        // A rewarded video may be closed at any time, without the reward before its end.
        bool closable() const;
    };

    struct Banner {
        int placement;
        AdConfig::BannerPosition position;
    };

    // The object the game handed over. Checked: a scene that goes takes its objects with it
    // before the game's companions could hide their ads.
    struct PlacedAd {
        ObjectRef<const SceneObject> object;
        int placement;
    };

    // The error a failing call raises.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Notifications are posted to `notifications`, which must outlive the service.
    SimulatedAdService(NotificationQueue& notifications, AdConfig config, bool show_ads = true);
    ~SimulatedAdService() override;

    void initialise(bool consent) override;
    void show_banner(int placement) override;
    void hide_banner() override;
    void show_interstitial(int placement) override;
    void load_rewarded_video(int placement) override;
    void show_rewarded_video(int placement) override;
    bool rewarded_video_ready(int placement) override;
    void show_native_ad(const SceneObject& panel, int placement) override;
    void hide_native_ad(int placement) override;
    void show_icon_ad(const SceneObject& icon, int placement) override;
    void hide_icon_ad(const SceneObject& icon, int placement) override;
    std::string rate_us_link() override;
    std::string more_apps_link() override;
    void set_listener(AdListener* listener) override;
    bool rewarded_video_showing() const override {
        return overlay_ && overlay_->kind == OverlayKind::rewarded_video;
    }
    bool full_screen_showing() const override { return overlay_.has_value(); }
    void back() override { tap_close(); }
    // Runs the overlay's clock: a rewarded video completes at the end of its countdown,
    // unless videos only end when told (scripts decide how each one ends).
    void update(float real_seconds) override;
    void set_videos_end_by_themselves(bool value) { videos_end_by_themselves_ = value; }

    // What is on screen.
    const std::optional<Overlay>& overlay() const { return overlay_; }
    const std::optional<Banner>& banner() const { return banner_; }
    const std::vector<PlacedAd>& native_ads() const { return natives_; }
    const std::vector<PlacedAd>& icon_ads() const { return icons_; }
    bool shows_ads() const { return show_ads_; }
    const AdConfig& config() const { return config_; }

    // The player's taps on the overlay. Closing works only when it is closable; a rewarded
    // video closed before its end pays nothing. Each returns whether it did anything.
    bool tap_close();
    bool tap_overlay();

    // For the scenario runner and tests: the newest calls (at least `recent_calls`), oldest
    // first; calls()[0] is call number calls_dropped() of all made.
    static constexpr std::size_t recent_calls = 1000;
    const std::vector<std::string>& calls() const { return calls_.records(); }
    std::size_t calls_dropped() const { return calls_.dropped(); }
    void clear_calls() { calls_.clear(); }
    // The next call records itself, then throws Failure.
    void fail_next_call() { fail_next_ = true; }
    // The rewarded video being shown was watched to the end. With none up (no fill, or a
    // test) the completion is still reported, for the last placement shown.
    void complete_video();
    // The rewarded video being shown is closed before its end: no completion.
    bool skip_video();
    // The native ad shown last (or placement 0) failed to load; it leaves the screen.
    void report_native_failure();

private:
    // The pacing of ads.json holds this interstitial back.
    bool interstitial_held_back() const;
    struct Alive {};

    void record(std::string call);
    // Queued to the frame loop; dropped if the service is gone by then.
    void notify(std::function<void(AdListener&)> deliver);
    const AdConfig::Placement* fill(int placement) const;
    void finish_video(bool watched);

    NotificationQueue* notifications_;
    AdConfig config_;
    bool show_ads_;
    AdListener* listener_ = nullptr;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    RecentRecords<std::string> calls_{recent_calls};
    bool fail_next_ = false;
    bool videos_end_by_themselves_ = true;
    std::optional<Overlay> overlay_;
    double clock_ = 0.0;                      // real seconds since the service began
    std::optional<double> last_full_screen_;  // when the last full-screen advert went
    std::optional<Banner> banner_;
    std::vector<PlacedAd> natives_;
    std::vector<PlacedAd> icons_;
    std::vector<int> loaded_videos_;
    int last_video_placement_ = 0;
    int last_native_placement_ = 0;
};

}  // namespace engine
