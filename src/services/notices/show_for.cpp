/*
 * Counts the remaining time down on each update and deactivates the object at zero.
 */
#include "services/notices/show_for.hpp"

#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"

void ShowFor::restart() {
    // Refilled here too, so a visible note starts over.
    left_ = seconds;
    object().set_active(true);
}

void ShowFor::on_enable() {
    left_ = seconds;
}

void ShowFor::on_update() {
    left_ -= scene().time().delta_time();
    if (left_ <= 0.0f) object().set_active(false);
}

void ShowFor::describe(engine::TypeInfo& t) {
    t.method("restart", &ShowFor::restart);
}
