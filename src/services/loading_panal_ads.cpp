/*
 * Sets the placement before asking for a banner and an interstitial; while Instance() is null,
 * both handlers do nothing.
 */
#include "services/loading_panal_ads.hpp"

#include "services/plenvo_ads.hpp"

void loadingPanalAds::on_enable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) {
        ads->SceneIndex = placement;
        ads->HideBanner();
        ads->ShowSmartBanner();
        ads->ShowInterstitial();
    }
}

void loadingPanalAds::on_disable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
}
