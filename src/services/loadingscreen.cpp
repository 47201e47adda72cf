/*
 * Counts down from activation and, when the count ends, closes the panel and reports the failure.
 */
#include "services/loadingscreen.hpp"

#include "driving/failure.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void loadingscreen::on_enable() {
    start_countdown();
}

void loadingscreen::on_disable() {
    empty_bar();
}

void loadingscreen::end_step() {
    // Closing comes first, so the offer is already down when onfailnew() runs.
    object().set_active(false);
    // The offer ran out: the level fails after all.
    if (failscript) failscript->onfailnew();
}

void loadingscreen::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &loadingscreen::loadingBar);
    t.field("failscript", &loadingscreen::failscript);
}
