/*
 * Asks the wrapper for an icon ad on this object when enabled and hides it when disabled, each
 * under the SceneIndex of that moment; PanelAds and PrivacyPolicyAd also call both handlers
 * directly.
 */
#include "services/ads/plenvo_icon_ad.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void PlenvoIconAd::on_enable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->ShowAdIcon(&object());
    engine::log().trace("PlenvoIconAd: shown on " + object().name());
}

void PlenvoIconAd::on_disable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideAdIcon(&object());
    engine::log().trace("PlenvoIconAd: hidden on " + object().name());
}
