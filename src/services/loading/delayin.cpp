/*
 * Enabling this component switches its animation off and schedules no(), which switches it back
 * on, so a later enable starts the wait anew.
 */
#include "services/loading/delayin.hpp"

#include "flow/unset_references.hpp"
#include "platform/scene/type_registry.hpp"

void Delayin::on_enable() {
    if (WIRED(animation)) animation->set_enabled(false);
    call_after(delay, &Delayin::no);
}

void Delayin::no() {
    if (WIRED(animation)) animation->set_enabled(true);
}

void Delayin::describe(engine::TypeInfo& t) {
    t.field("animation", &Delayin::animation);
    t.method("no", &Delayin::no);
}
