/*
 * Shows the big banner top right or, for any other setting, top left, and hides it on destruction
 * rather than on disable.
 */
#include "services/ads/loading_ad.hpp"

#include "services/ads/plenvo_ads.hpp"
#include "services/ads/plenvo_icon_ad.hpp"

void LoadingAd::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    if (BigBannerPostion == BannerPostion::TopRight) {
        ads->ShowBigBannerTopRight();
    } else {
        ads->ShowBigBannerTopLeft();
    }
    // Reached only when PlenvoAds exists; otherwise the icon ad is left as it was.
    if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_disable();
}

void LoadingAd::on_destroy() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
}
