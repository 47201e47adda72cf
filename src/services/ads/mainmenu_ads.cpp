/*
 * Replaces the current banner with the menu's smart banner, and opens the developer page from the
 * address in the application settings.
 */
#include "services/ads/mainmenu_ads.hpp"

#include "platform/app/application.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/ads/plenvo_ads.hpp"

void MainmenuAds::on_enable() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (ads == nullptr) return;
    ads->HideBanner();
    // The old banner is hidden and the placement set to 1 before the new banner is asked for.
    ads->SceneIndex = placement;
    ads->ShowSmartBanner();
}

void MainmenuAds::CallDeveloperPage() {
    engine::app().links().open(engine::app().settings().developer_page_url);
}

void MainmenuAds::describe(engine::TypeInfo& t) {
    t.method("CallDeveloperPage", &MainmenuAds::CallDeveloperPage);
}
