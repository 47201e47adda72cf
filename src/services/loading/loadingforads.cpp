/*
 * Starts the shared countdown on activation; end_step() deactivates the panel, and on_disable()
 * then empties the bar and shows the main menu.
 */
#include "services/loading/loadingforads.hpp"

#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void Loadingforads::on_enable() {
    engine::log().trace("Loading for ads");
    // The defaults count from 10 to 4 in half seconds: six steps, three seconds.
    start_countdown();
}

void Loadingforads::on_disable() {
    empty_bar();
    // The menu comes back however the panel goes away, except with the scene itself.
    if (Gamemng* gm = Gamemng::newinstance; gm && !object().pending_destroy()) {
        panel::show(WIRED_IN(gm, MainMenu));
    }
}

void Loadingforads::end_step() {
    if (object().name() != privacy_panel_name) object().set_active(false);
}

void Loadingforads::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &Loadingforads::loadingBar);
}
