/*
 * Passes ad service notifications on to PlenvoAds through tell, which looks up the shared instance
 * anew for each one, so no pointer is held between them. The placement numbers are not passed on.
 */
#include "services/ads/ad_callbacks.hpp"

#include <string>

#include "services/ads/plenvo_ads.hpp"

namespace {

template <class F>
void tell(F&& f) {
    if (PlenvoAds* ads = PlenvoAds::Instance()) f(*ads);
}

}  // namespace

void AdCallbacks::on_initialised(std::string_view notification) {
    // The view is copied into a string of its own before it is handed over.
    tell([&](PlenvoAds& ads) { ads.onInitialized(std::string(notification)); });
}

void AdCallbacks::on_interstitial_shown(int) {
    tell([](PlenvoAds& ads) { ads.onInterstitialAdShown(); });
}

void AdCallbacks::on_interstitial_clicked(int) {
    tell([](PlenvoAds& ads) { ads.onInterstitialAdClicked(); });
}

void AdCallbacks::on_rewarded_video_shown(int) {
    tell([](PlenvoAds& ads) { ads.onRewardedVideoAdShown(); });
}

void AdCallbacks::on_rewarded_video_clicked(int) {
    tell([](PlenvoAds& ads) { ads.onRewardedVideoAdClick(); });
}

void AdCallbacks::on_rewarded_video_completed(int) {
    tell([](PlenvoAds& ads) { ads.onRewardedVideoAdCompleted(); });
}

void AdCallbacks::on_rewarded_video_closed(int, bool watched) {
    // Completion and closing reach different handlers. A video closed with watched false forwards
    // nothing, so only a watched one gets to onRewardedVideoCompleted.
    if (watched) tell([](PlenvoAds& ads) { ads.onRewardedVideoCompleted(); });
}

void AdCallbacks::on_native_loaded(int) {
    tell([](PlenvoAds& ads) { ads.onNativeAdLoaded(); });
}

void AdCallbacks::on_native_failed(int) {
    tell([](PlenvoAds& ads) { ads.onNativeAdFailedToLoad(); });
}
