/*
 * Restarts the bar on activation; end_step() only clears coolingDown, so the object stays active.
 */
#include "services/loading/ls.hpp"

#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void Ls::on_enable() {
    waitTime = 10.0f;
    // From 10 to 2 is eight half seconds.
    start_countdown(2.0f, true);
    panel::set_fill(WIRED(loadingBar), 0.0f);
}

void Ls::end_step() {
    coolingDown = false;
}

void Ls::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &Ls::loadingBar);
}
