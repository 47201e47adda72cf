/*
 * Moves the wrapper to placement 4 before asking for the banner and interstitial, because both
 * requests read SceneIndex; the placement stays at 4 afterwards.
 */
#include "services/ads/pausepanelads.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void Pausepanelads::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads) {
        ads->SceneIndex = placement;
        ads->HideBanner();
        ads->ShowSmartBanner();
    }
    engine::log().trace(object().name());
    if (ads) {
        ads->ShowInterstitial();
    }
}
