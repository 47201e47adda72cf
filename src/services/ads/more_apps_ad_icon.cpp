/*
 * Asks the shared ad wrapper for an icon ad on this object when it is enabled and withdraws it
 * when disabled, both under sceneIndex rather than the wrapper's own placement.
 */
#include "services/ads/more_apps_ad_icon.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"

void MoreAppsAdIcon::on_enable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->MoreAppsShowAdIcon(&object(), sceneIndex);
    engine::log().trace("MoreAppsAdIcon: shown on " + object().name());
}

void MoreAppsAdIcon::on_disable() {
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->MoreAppsHideAdIcon(&object(), sceneIndex);
    engine::log().trace("MoreAppsAdIcon: hidden on " + object().name());
}
