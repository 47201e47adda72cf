/*
 * Asks for the adverts of placement 8 on each enable, tracing the object's name first.
 */
#include "services/ads/exitpanelads.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void Exitpanelads::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().trace(object().name());
    if (ads) ads->show_panel_adverts(placement);
}
