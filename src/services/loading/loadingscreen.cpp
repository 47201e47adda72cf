#include "services/loading/loadingscreen.hpp"

#include "driving/failure.hpp"
#include "flow/unset_references.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void loadingscreen::on_enable() {
    start_countdown();
}

void loadingscreen::on_disable() {
    empty_bar();
    video_up_ = false;
}

bool loadingscreen::held() const {
    const engine::AdService* ads = engine::app().ads();
    return ads != nullptr && ads->rewarded_video_showing();
}

// A watched video revives before this step sees it gone (its notification comes first in
// the frame and closes the offer); a video that went without it ends the offer.
void loadingscreen::on_update() {
    Countdown::on_update();
    if (held()) {
        video_up_ = true;
    } else if (video_up_) {
        video_up_ = false;
        end_step();
    }
}

void loadingscreen::end_step() {
    object().set_active(false);
    // The offer ran out: the level fails after all.
    if (WIRED(failscript)) failscript->onfailnew();
}

void loadingscreen::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &loadingscreen::loadingBar);
    t.field("failscript", &loadingscreen::failscript);
}
