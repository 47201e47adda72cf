/*
 * Asks the wrapper for the smart banner on enabling, and does nothing without a wrapper.
 */
#include "services/ads/show_smart_banner.hpp"

#include "services/ads/plenvo_ads.hpp"

void ShowSmartBanner::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    ads->ShowSmartBanner();
}
