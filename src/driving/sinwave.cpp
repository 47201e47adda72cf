#include "driving/sinwave.hpp"

#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "flow/unset_references.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

// The level whose intro keeps the camera where the course puts it.
constexpr int own_camera_level = 9;

}  // namespace

void Sinwave::on_create() {
    newinstance = this;
}

void Sinwave::on_enable() {
    forinvoke = false;
    start = true;
    isnow = true;
    // The first intro of a launch used to swing the follow camera out beside the car; an
    // attempt now always starts with the view behind it, so only the mark is kept.
    if (prefs().get(keys::levelnumber) != own_camera_level) prefs().set(keys::Uvo, 1);
    call_after(0.1, &Sinwave::ins);
}

void Sinwave::on_update() {
    if (!start || isnow || forinvoke) return;
    const bool own_camera = prefs().get(keys::levelnumber) == own_camera_level;
    call_after(0.01, own_camera ? &Sinwave::forendd : &Sinwave::forend);
    call_after(0.05, &Sinwave::pn);
    forinvoke = true;
    engine::log().diagnostic(own_camera ? "7" : "8");
}

void Sinwave::ins() {
    isnow = false;
}

void Sinwave::forend() {
    engine::log().diagnostic("8");
    forendd();
}

void Sinwave::forendd() {
    start = false;
    object().set_active(false);
}

void Sinwave::pn() {
    if (Gamemng* gm = Gamemng::newinstance; gm && WIRED_IN(gm, gameplayui)) {
        gm->gameplayui->set_active(true);
    }
}

void Sinwave::on_application_quit() {
    prefs().set(keys::Uvo, 0);
}

void Sinwave::describe(engine::TypeInfo& t) {
    t.method("ins", &Sinwave::ins);
    t.method("forend", &Sinwave::forend);
    t.method("forendd", &Sinwave::forendd);
    t.method("pn", &Sinwave::pn);
}
