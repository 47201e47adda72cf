/*
 * Logs its object's name and passes placement 6 to the wrapper on each enable.
 */
#include "services/successpanelads.hpp"

#include "platform/app/application.hpp"
#include "services/plenvo_ads.hpp"

void Successpanelads::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    engine::log().info(object().name());
    if (ads) ads->show_panel_adverts(placement);
}
