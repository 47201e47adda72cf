/*
 * Hides the banner and the scene's icon ad when the panel is enabled, and asks for both again when
 * it is disabled, provided a wrapper exists.
 */
#include "services/ads/privacy_policy_ad.hpp"

#include "services/ads/plenvo_ads.hpp"
#include "services/ads/plenvo_icon_ad.hpp"

void PrivacyPolicyAd::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    ads->HideBanner();
    if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_disable();
}

void PrivacyPolicyAd::on_disable() {
    // A panel being destroyed must not bring adverts back.
    if (object().pending_destroy()) return;
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    ads->ShowSmartBanner();
    if (auto* icon = scene().find_component<PlenvoIconAd>(true)) icon->on_enable();
}
