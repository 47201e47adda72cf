/*
 * Asks the ads wrapper, if there is one, for its smart banner.
 */
#include "services/show_smart_banner.hpp"

#include "services/plenvo_ads.hpp"

void ShowSmartBanner::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    ads->ShowSmartBanner();
}
