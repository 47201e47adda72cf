/*
 * Asks for an interstitial and then the smart banner under whatever SceneIndex already holds;
 * without a wrapper it only logs the object's name.
 */
#include "services/ads/selection_scene_ads.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void SelectionSceneAds::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().trace(object().name());
    if (ads) {
        ads->ShowInterstitial();
        ads->ShowSmartBanner();
    }
}
