/*
 * Asks the wrapper for a native ad in this object when enabled and hides it when disabled; the
 * hide request names no object, only the SceneIndex of that moment.
 */
#include "services/ads/plenvo_native_ad.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void PlenvoNativeAd::on_enable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->ShowNativeAd(&object());
    engine::log().trace("PlenvoNativeAd: shown on " + object().name());
}

void PlenvoNativeAd::on_disable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideNativeAd();
    engine::log().trace("PlenvoNativeAd: hidden on " + object().name());
}
