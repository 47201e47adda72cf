/*
 * Runs the two icon ads opposite to itself by calling their handlers directly: enabling this
 * component disables them, and disabling it enables them again. Both ways need an object named
 * MainMenu in the scene.
 */
#include "services/ads/disableadicon.hpp"

#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/ads/more_apps_ad_icon.hpp"

void Disableadicon::on_enable() {
    if (scene().find_by_name("MainMenu") == nullptr) return;
    if (WIRED(one)) one->on_disable();
    if (WIRED(two)) two->on_disable();
}

void Disableadicon::on_disable() {
    // An object being destroyed also leaves the icons alone, so tearing down the panel does not
    // start them again.
    if (object().pending_destroy() || scene().find_by_name("MainMenu") == nullptr) return;
    // The store panel keeps the menu covered: the icons wait for it to close.
    if (Gamemng* gm = Gamemng::newinstance; gm && panel::showing(WIRED_IN(gm, storepanel))) return;
    if (WIRED(one)) one->on_enable();
    if (WIRED(two)) two->on_enable();
}

void Disableadicon::describe(engine::TypeInfo& t) {
    t.field("one", &Disableadicon::one);
    t.field("two", &Disableadicon::two);
}
