/*
 * Ties the adverts of placement 2 to the enabled state, looking PlenvoAds up again on each change.
 */
#include "services/ads/loading_panal_ads.hpp"

#include "services/ads/plenvo_ads.hpp"

void loadingPanalAds::on_enable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->show_panel_adverts(placement);
}

void loadingPanalAds::on_disable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->HideBanner();
}
