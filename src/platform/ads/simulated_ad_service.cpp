/*
 * Plays the part of an ad network in memory. A request is first recorded, which is also where an
 * ordered failure is thrown, then checked against the configuration, and only then changes what is
 * on screen; outcomes reach the listener through the notification queue. At most one full-screen
 * advert is up at a time, and its closing time feeds the pacing of later interstitials. The frame
 * loop must call update, since both the countdowns and the pacing run on the time it adds up.
 */
#include "platform/ads/simulated_ad_service.hpp"

#include <algorithm>
#include <utility>

#include "platform/ads/ad_listener.hpp"
#include "platform/base/notification_queue.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

namespace {
// Frame times are summed in float; a countdown of whole seconds must end on its frame.
constexpr float clock_slack = 1e-3f;

// Gives the recorded form, such as "banner:3".
std::string with_placement(const char* call, int placement) {
    return std::string(call) + ":" + std::to_string(placement);
}
}  // namespace

float SimulatedAdService::Overlay::seconds_left() const {
    // A video at 3.2 seconds has 1.8 left; an interstitial at 2.5 has 0, not a negative wait.
    const float total =
        kind == OverlayKind::rewarded_video ? rewarded_video_seconds : interstitial_close_delay;
    return std::max(0.0f, total - elapsed);
}

bool SimulatedAdService::Overlay::closable() const {
    // Without the slack, 120 frames of 1/60 second could sum to just under 2 and hold the button
    // back one more frame.
    return kind == OverlayKind::rewarded_video || elapsed + clock_slack >= interstitial_close_delay;
}

SimulatedAdService::SimulatedAdService(NotificationQueue& notifications, AdConfig config,
                                       bool show_ads)
    : notifications_(&notifications), config_(std::move(config)), show_ads_(show_ads) {}

// Destroying alive_ is what makes notifications still in the queue do nothing when they run.
SimulatedAdService::~SimulatedAdService() = default;

// Requests call this before touching any state, so one that throws leaves the adverts as they
// were. The flag is cleared before the throw, so a single call fails.
void SimulatedAdService::record(std::string call) {
    const std::string& recorded = calls_.add(std::move(call));
    if (fail_next_) {
        fail_next_ = false;
        throw Failure("the ad service failed on " + recorded);
    }
}

void SimulatedAdService::notify(std::function<void(AdListener&)> deliver) {
    // Held weakly: a shared pointer in the queued function would keep the token alive and defeat
    // the check.
    std::weak_ptr<Alive> alive = alive_;
    notifications_->post([this, alive, deliver = std::move(deliver)] {
        // The token is tested first because listener_ is read through `this`, which is dangling
        // once the service is gone.
        if (alive.expired() || listener_ == nullptr) return;
        deliver(*listener_);
    });
}

// nullptr means no fill, whether showing is off or the index is not listed; callers still check
// the flag of their own format.
const AdConfig::Placement* SimulatedAdService::fill(int placement) const {
    return show_ads_ ? config_.placement(placement) : nullptr;
}

void SimulatedAdService::set_listener(AdListener* listener) {
    listener_ = listener;
}

void SimulatedAdService::initialise(bool consent) {
    record(consent ? "init:true" : "init:false");
    notify([](AdListener& l) { l.on_initialised(initialised_notification); });
}

void SimulatedAdService::show_banner(int placement) {
    record(with_placement("banner", placement));
    // Cleared before the lookup, so a request without fill also takes the previous banner down.
    // Nothing is reported either way.
    banner_.reset();
    const AdConfig::Placement* p = fill(placement);
    if (p != nullptr && p->banner != AdConfig::BannerPosition::none) {
        banner_ = Banner{placement, p->banner};
    }
}

void SimulatedAdService::hide_banner() {
    record("hide-banner");
    banner_.reset();
}

void SimulatedAdService::show_interstitial(int placement) {
    record(with_placement("interstitial", placement));
    const AdConfig::Placement* p = fill(placement);
    // An advert already up is left alone, and the refused request fails just as one without fill
    // does.
    if (p == nullptr || !p->interstitial || overlay_ || interstitial_held_back()) {
        notify([placement](AdListener& l) { l.on_interstitial_failed(placement); });
        return;
    }
    overlay_ = Overlay{OverlayKind::interstitial, placement};
    notify([placement](AdListener& l) { l.on_interstitial_shown(placement); });
}

bool SimulatedAdService::interstitial_held_back() const {
    const AdConfig::InterstitialCap& cap = config_.interstitial_cap();
    if (clock_ + clock_slack < cap.first_after_seconds) return true;
    // The gap runs from the moment the last advert closed: with a gap of 60, one closed at 100
    // holds interstitials back until 160. Before any has closed, only the limit at the session
    // start applies.
    return last_full_screen_ && clock_ - *last_full_screen_ + clock_slack < cap.every_seconds;
}

void SimulatedAdService::load_rewarded_video(int placement) {
    record(with_placement("load-video", placement));
    const AdConfig::Placement* p = fill(placement);
    // Without fill no notification goes out; rewarded_video_ready then stays false for the
    // placement.
    if (p == nullptr || !p->rewarded) return;
    // A placement is kept once however often it is loaded, so two loads allow one showing, yet
    // each load is reported.
    if (std::find(loaded_videos_.begin(), loaded_videos_.end(), placement) ==
        loaded_videos_.end()) {
        loaded_videos_.push_back(placement);
    }
    notify([placement](AdListener& l) { l.on_rewarded_video_loaded(placement); });
}

bool SimulatedAdService::rewarded_video_ready(int placement) {
    // Asking is a recorded call too, so it can be the one that fails.
    record(with_placement("video-ready?", placement));
    return std::find(loaded_videos_.begin(), loaded_videos_.end(), placement) !=
           loaded_videos_.end();
}

void SimulatedAdService::show_rewarded_video(int placement) {
    record(with_placement("show-video", placement));
    // Set before the checks, so complete_video can name this placement even when nothing was
    // ready.
    last_video_placement_ = placement;
    const auto loaded = std::find(loaded_videos_.begin(), loaded_videos_.end(), placement);
    if (loaded == loaded_videos_.end() || overlay_) {
        notify([placement](AdListener& l) { l.on_rewarded_video_failed(placement); });
        return;
    }
    // Each showing uses up its load. This comes after the overlay check, so a video refused
    // because another advert is up stays ready. Interstitial pacing is not consulted.
    loaded_videos_.erase(loaded);
    overlay_ = Overlay{OverlayKind::rewarded_video, placement};
    notify([placement](AdListener& l) { l.on_rewarded_video_shown(placement); });
}

void SimulatedAdService::show_native_ad(const SceneObject& panel, int placement) {
    record(with_placement("native", placement));
    // Kept even when the request fails, as report_native_failure falls back on it.
    last_native_placement_ = placement;
    const AdConfig::Placement* p = fill(placement);
    if (p == nullptr || !p->native) {
        notify([placement](AdListener& l) { l.on_native_failed(placement); });
        return;
    }
    // A panel holds one ad, so its earlier one goes, along with entries whose panel no longer
    // exists. A request refused above leaves the earlier ad in place.
    std::erase_if(natives_,
                  [&panel](const PlacedAd& a) { return !a.object || a.object == &panel; });
    natives_.push_back(PlacedAd{&panel, placement});
    notify([placement](AdListener& l) { l.on_native_loaded(placement); });
}

void SimulatedAdService::hide_native_ad(int placement) {
    record(with_placement("hide-native", placement));
    // Removes the placement from every panel showing it. A panel since given another placement
    // keeps its ad.
    std::erase_if(natives_, [placement](const PlacedAd& a) { return a.placement == placement; });
}

void SimulatedAdService::show_icon_ad(const SceneObject& icon, int placement) {
    record(with_placement("icon", placement));
    const AdConfig::Placement* p = fill(placement);
    // Icon ads have no notifications, so a refusal is silent and an ad already on the icon stays.
    if (p == nullptr || !p->icon) return;
    std::erase_if(icons_, [&icon](const PlacedAd& a) { return !a.object || a.object == &icon; });
    icons_.push_back(PlacedAd{&icon, placement});
}

void SimulatedAdService::hide_icon_ad(const SceneObject& icon, int placement) {
    record(with_placement("hide-icon", placement));
    // By object: the wrapper's placement index may have moved on since it was shown.
    std::erase_if(icons_, [&icon](const PlacedAd& a) { return !a.object || a.object == &icon; });
}

std::string SimulatedAdService::rate_us_link() {
    record("rate-us");
    return config_.rate_us_link();
}

std::string SimulatedAdService::more_apps_link() {
    record("more-apps");
    return config_.more_apps_link();
}

void SimulatedAdService::update(float real_seconds) {
    // Runs with no overlay up as well, since the pacing measures the whole session, and before
    // finish_video, which stamps the closing time from it.
    clock_ += real_seconds;
    if (!overlay_) return;
    overlay_->elapsed += real_seconds;
    // Only videos end here; an interstitial stays until tap_close, however long that takes.
    if (videos_end_by_themselves_ && overlay_->kind == OverlayKind::rewarded_video &&
        overlay_->elapsed + clock_slack >= rewarded_video_seconds) {
        finish_video(true);
    }
}

void SimulatedAdService::finish_video(bool watched) {
    // Copied out because the reset destroys the overlay. Callers make sure there is one.
    const int placement = overlay_->placement;
    overlay_.reset();
    // A video counts as a full-screen advert too, so the gap before the next interstitial starts
    // again.
    last_full_screen_ = clock_;
    // Completion is queued ahead of the closing, so the listener learns of the reward first.
    if (watched) notify([placement](AdListener& l) { l.on_rewarded_video_completed(placement); });
    notify([placement, watched](AdListener& l) { l.on_rewarded_video_closed(placement, watched); });
}

bool SimulatedAdService::tap_close() {
    // The back key comes through here as well, so an interstitial ignores it for its first 2
    // seconds.
    if (!overlay_ || !overlay_->closable()) return false;
    if (overlay_->kind == OverlayKind::rewarded_video) {
        finish_video(false);
        return true;
    }
    const int placement = overlay_->placement;
    overlay_.reset();
    last_full_screen_ = clock_;
    notify([placement](AdListener& l) { l.on_interstitial_closed(placement); });
    return true;
}

// Each tap queues one click for the advert's kind and leaves the overlay and its clock as they
// are.
bool SimulatedAdService::tap_overlay() {
    if (!overlay_) return false;
    const int placement = overlay_->placement;
    if (overlay_->kind == OverlayKind::rewarded_video) {
        notify([placement](AdListener& l) { l.on_rewarded_video_clicked(placement); });
    } else {
        notify([placement](AdListener& l) { l.on_interstitial_clicked(placement); });
    }
    return true;
}

void SimulatedAdService::complete_video() {
    if (overlay_ && overlay_->kind == OverlayKind::rewarded_video) {
        // Ends the video at once, even if its countdown is still running.
        finish_video(true);
        return;
    }
    // Only the completion is queued here, with no closing, and the pacing is untouched. An
    // interstitial that is up stays up.
    const int placement = last_video_placement_;
    notify([placement](AdListener& l) { l.on_rewarded_video_completed(placement); });
}

bool SimulatedAdService::skip_video() {
    if (!overlay_ || overlay_->kind != OverlayKind::rewarded_video) return false;
    finish_video(false);
    return true;
}

void SimulatedAdService::report_native_failure() {
    int placement = last_native_placement_;
    // The newest ad still listed fails first. After placements 2 and 7 are shown on two panels,
    // three calls report 7, 2 and then 7 again, the last one requested.
    if (!natives_.empty()) {
        placement = natives_.back().placement;
        natives_.pop_back();
    }
    notify([placement](AdListener& l) { l.on_native_failed(placement); });
}

}  // namespace engine
