/*
 * Shows the panel and then writes text_to_show into the label, again on each enable, so a changed
 * text appears next time.
 */
#include "services/notices/pop_up.hpp"

#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"

void PopUp::on_enable() {
    panel::show(WIRED(pop_up_panel));
    panel::set_text(WIRED(pop_up_text), text_to_show);
}

void PopUp::describe(engine::TypeInfo& t) {
    t.field("pop_up_panel", &PopUp::pop_up_panel);
    t.field("pop_up_text", &PopUp::pop_up_text);
}
