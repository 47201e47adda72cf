#include "services/ads/rate_us.hpp"

#include "platform/scene/object_ref.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/plenvo_ads.hpp"

void RateUS::on_start() {
    RateUSButton = object().get_component<engine::Button>();
    if (RateUSButton == nullptr) return;
    // Bound to the wrapper of this moment, as a designer's listener would be.
    RateUSButton->add_listener([ads = engine::ObjectRef<PlenvoAds>(PlenvoAds::Instance())] {
        if (PlenvoAds* a = ads.get()) a->RateUs();
    });
}

void RateUS::describe(engine::TypeInfo& t) {
    t.field("RateUSButton", &RateUS::RateUSButton);
}
