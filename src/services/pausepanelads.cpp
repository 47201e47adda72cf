/*
 * Stores the placement index first, because the banner and interstitial requests both read it from
 * the shared wrapper.
 */
#include "services/pausepanelads.hpp"

#include "platform/app/application.hpp"
#include "services/plenvo_ads.hpp"

void Pausepanelads::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads) {
        ads->SceneIndex = placement;
        ads->HideBanner();
        ads->ShowSmartBanner();
    }
    engine::log().info(object().name());
    if (ads) {
        ads->ShowInterstitial();
    }
}
