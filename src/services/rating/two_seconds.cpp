/*
 * Shows the cross three seconds after enabling, and hides it on disable so that the next opening
 * starts without it.
 */
#include "services/rating/two_seconds.hpp"

#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"

void TwoSeconds::on_enable() {
    call_after(delay, &TwoSeconds::on);
}

void TwoSeconds::on_disable() {
    panel::hide(WIRED(cross));
}

void TwoSeconds::on() {
    panel::show(WIRED(cross));
}

void TwoSeconds::describe(engine::TypeInfo& t) {
    t.field("cross", &TwoSeconds::cross);
    t.method("on", &TwoSeconds::on);
}
