/*
 * Fills a bar frame by frame, then switches itself off and leaves the handover to on_disable().
 * on_enable() resets the state, holds the Delayin animations and enables Failure, while Levelm and
 * the vehicle sounds wait until the screen closes. on_disable() also runs when the object is being
 * destroyed, and then it only resets its own state.
 */
#include "services/loading/mainloading.hpp"

#include <sstream>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/vehicle_flags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/sound/checkforwhichsound.hpp"
#include "services/loading/delayin.hpp"

namespace {

Gamemng* manager_of(Gamemng* gm) {
    return gm ? gm->instance : nullptr;
}

std::string fill_text(float fill) {
    std::ostringstream os;
    os << fill;
    return os.str();
}

}  // namespace

void Mainloading::on_create() {
    newinstance = this;
}

void Mainloading::on_enable() {
    engine::log().trace("Main Loading");
    timer = 0.0f;
    isloaded = false;
    check = false;
    panel::set_fill(WIRED(Loadings), 0.0f);
    if (auto* bar = panel::component<engine::Image>(Loadings)) {
        engine::log().trace(fill_text(bar->fill_amount));
    }
    // Delayin has no on_disable() that stops its animation, so both are switched off here.
    for (Delayin* d : scene().components_of<Delayin>()) {
        d->set_enabled(false);
        if (WIRED_IN(d, animation)) d->animation->set_enabled(false);
        engine::log().trace("De" + d->object().name());
    }
    if (Gamemng* m = manager_of(WIRED(gm)))
        panel::set_enabled<Failure>(WIRED_IN(m, managerfailure), true);
}

void Mainloading::on_update() {
    engine::Image* bar = panel::component<engine::Image>(WIRED(Loadings));
    if (bar && static_cast<double>(bar->fill_amount) < close_fill) {
        timer += engine::game_time().delta_time() * acceleration;
        // The step itself grows: at a steady 60 frames per second timer gains 0.000125 a frame,
        // and the bar passes 0.955 in frame 124, after about two seconds.
        bar->fill_amount += timer;
    }
    if (bar && static_cast<double>(bar->fill_amount) >= close_fill && !check) isloaded = true;
    if (isloaded) {
        check = true;
        if (Gamemng* m = manager_of(WIRED(gm))) panel::hide(WIRED_IN(m, mainloadingscreen));
        set_enabled(false);
        panel::set_fill(bar, 0.0f);
    }
}

void Mainloading::on_disable() {
    Gamemng* m = manager_of(WIRED(gm));
    // An object going away with its scene must not start the level, the sounds or the animations,
    // nor change the saved values.
    const bool closing = !object().pending_destroy();
    if (closing) {
        if (m) panel::set_enabled<Levelm>(WIRED_IN(m, manager), true);
        VehicleFlags::soundcar = true;
        if (engine::VehicleController::current) engine::VehicleController::current->setup_sounds();
        Checkforwhichsound::yessound = true;
    }
    isloaded = false;
    check = false;
    panel::set_fill(WIRED(Loadings), 0.0f);
    timer = 0.0f;
    if (!closing) return;
    // Enabling a Delayin runs its on_enable(), so the 2.5 seconds count from the closing of this
    // screen.
    for (Delayin* d : scene().components_of<Delayin>()) {
        d->set_enabled(true);
        engine::log().trace("De" + d->object().name());
    }
    // Only 1 advances to 2; other values stay.
    if (prefs().get(keys::isgamestarted) == 1) prefs().set(keys::isgamestarted, 2);
    prefs().set(keys::ismain, 0);
}

void Mainloading::describe(engine::TypeInfo& t) {
    t.field("Loadings", &Mainloading::Loadings);
    t.field("gm", &Mainloading::gm);
    t.field("car", &Mainloading::car);
}
