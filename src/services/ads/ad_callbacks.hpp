#pragma once
#include "platform/ads/ad_listener.hpp"

// Hands each notification of the ad service to the shared advertising wrapper as it is
// delivered on the frame loop; with no wrapper in the scene it is dropped.
class AdCallbacks final : public engine::AdListener {
public:
    void on_initialised(std::string_view notification) override;
    void on_interstitial_shown(int placement) override;
    void on_interstitial_clicked(int placement) override;
    void on_rewarded_video_shown(int placement) override;
    void on_rewarded_video_clicked(int placement) override;
    void on_rewarded_video_completed(int placement) override;
    void on_rewarded_video_closed(int placement, bool watched) override;
    void on_native_loaded(int placement) override;
    void on_native_failed(int placement) override;
};
