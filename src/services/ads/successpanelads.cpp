/*
 * Logs the object's name, then has the wrapper switch to placement 6 and request the panel's
 * adverts.
 */
#include "services/ads/successpanelads.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void Successpanelads::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().trace(object().name());
    if (ads) ads->show_panel_adverts(placement);
}
