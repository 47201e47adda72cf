/*
 * Swaps adverts as a panel opens and closes, with every request going through the shared wrapper.
 * Enabling hides the scene's icon ad, asks for a big banner unless the scene has a native ad
 * component, and then asks for an interstitial. Disabling brings back the smart banner and the
 * icon. Without a wrapper only the log lines remain.
 */
#include "services/ads/panel_ads.hpp"

#include "platform/base/log.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/ads/plenvo_icon_ad.hpp"
#include "services/ads/plenvo_native_ad.hpp"

void PanelAds::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads) {
        // The icon's handler is called directly, so its advert goes while the component itself
        // stays enabled.
        if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_disable();
        // A native ad already fills the panel's corner.
        if (scene().find_component<PlenvoNativeAd>(true) == nullptr) {
            if (BigBannerPostion == BannerPostion::TopRight) {
                ads->ShowBigBannerTopRight();
            } else {
                ads->ShowBigBannerTopLeft();
            }
        }
    }
    engine::log().trace(object().name());
    if (ads) ads->ShowInterstitial();
}

void PanelAds::on_disable() {
    // An object on its way out must not bring the banner and icon back; on_destroy hides the icon
    // instead.
    if (object().pending_destroy()) return;
    if (PlenvoAds* ads = PlenvoAds::Instance()) {
        ads->ShowSmartBanner();
        if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_enable();
    }
    engine::log().trace("PanelAds: deactivated on " + object().name());
}

void PanelAds::on_destroy() {
    if (PlenvoAds::Instance()) {
        if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_disable();
    }
    engine::log().trace("PanelAds: destroyed on " + object().name());
}
