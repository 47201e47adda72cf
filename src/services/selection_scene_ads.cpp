/*
 * Requests an interstitial and then the banner on each enable; without a wrapper it only logs the
 * object's name.
 */
#include "services/selection_scene_ads.hpp"

#include "platform/app/application.hpp"
#include "services/plenvo_ads.hpp"

void SelectionSceneAds::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().info(object().name());
    if (ads) {
        ads->ShowInterstitial();
        ads->ShowSmartBanner();
    }
}
