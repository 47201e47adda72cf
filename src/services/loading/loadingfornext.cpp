/*
 * Starts the shared countdown on activation and deactivates its own object at the end, which leads
 * to on_disable() emptying the bar; no other panel is touched.
 */
#include "services/loading/loadingfornext.hpp"

#include "platform/base/log.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"
#include "services/loading/loadingforads.hpp"

void Loadingfornext::on_enable() {
    engine::log().trace("Loading for ads");
    start_countdown();
}

void Loadingfornext::on_disable() {
    empty_bar();
}

void Loadingfornext::end_step() {
    if (object().name() != Loadingforads::privacy_panel_name) object().set_active(false);
}

void Loadingfornext::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &Loadingfornext::loadingBar);
}
