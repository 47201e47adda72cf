/*
 * Asks for the adverts of placement 7 on each enable, and traces the object's name even without a
 * PlenvoAds instance.
 */
#include "services/ads/back_to_main_menu_ad.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void BackToMainMenuAd::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().trace(object().name());
    if (ads) ads->show_panel_adverts(placement);
}
