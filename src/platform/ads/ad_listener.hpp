#pragma once
#include <string_view>

namespace engine {

// What the ad service reports back. Every notification arrives on the frame loop, never
// inside the call that caused it, so a handler may call the service again. Placement is
// the index the request was made with.
class AdListener {
public:
    virtual ~AdListener() = default;

    // `notification` is the service's own name for it, for the log.
    virtual void on_initialised(std::string_view /*notification*/) {}

    virtual void on_interstitial_shown(int /*placement*/) {}
    virtual void on_interstitial_clicked(int /*placement*/) {}
    virtual void on_interstitial_closed(int /*placement*/) {}
    // No fill, or the placement has no interstitial.
    virtual void on_interstitial_failed(int /*placement*/) {}

    virtual void on_rewarded_video_loaded(int /*placement*/) {}
    virtual void on_rewarded_video_shown(int /*placement*/) {}
    virtual void on_rewarded_video_clicked(int /*placement*/) {}
    // Watched to the end: the only notification that earns the reward.
    virtual void on_rewarded_video_completed(int /*placement*/) {}
    // The overlay is gone; `watched` tells whether it was watched to the end.
    virtual void on_rewarded_video_closed(int /*placement*/, bool /*watched*/) {}
    // Nothing was ready to show: no reward will follow.
    virtual void on_rewarded_video_failed(int /*placement*/) {}

    virtual void on_native_loaded(int /*placement*/) {}
    virtual void on_native_failed(int /*placement*/) {}
};

}  // namespace engine
