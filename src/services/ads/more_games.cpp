#include "services/ads/more_games.hpp"

#include "platform/scene/object_ref.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/plenvo_ads.hpp"

void MoreGames::on_start() {
    MoreAppsButton = object().get_component<engine::Button>();
    if (MoreAppsButton == nullptr) return;
    // Bound to the wrapper of this moment, as a designer's listener would be.
    MoreAppsButton->add_listener([ads = engine::ObjectRef<PlenvoAds>(PlenvoAds::Instance())] {
        if (PlenvoAds* a = ads.get()) a->MoreApps();
    });
}

void MoreGames::describe(engine::TypeInfo& t) {
    t.field("MoreAppsButton", &MoreGames::MoreAppsButton);
}
