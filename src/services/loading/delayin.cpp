#include "services/loading/delayin.hpp"

#include "platform/scene/type_registry.hpp"

void Delayin::on_enable() {
    if (animation) animation->set_enabled(false);
    call_after(delay, &Delayin::no);
}

void Delayin::no() {
    if (animation) animation->set_enabled(true);
}

void Delayin::describe(engine::TypeInfo& t) {
    t.field("animation", &Delayin::animation);
    t.method("no", &Delayin::no);
}
