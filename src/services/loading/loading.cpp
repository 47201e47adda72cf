#include "services/loading/loading.hpp"

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

Gamemng* manager_of(Gamemng* gm) {
    return gm ? gm->instance : nullptr;
}

}  // namespace

void Loading::on_enable() {
    timer = 0.0f;
    isloaded = false;
    check = false;
    panel::set_fill(WIRED(Loadings), 0.0f);
    Gamemng* m = manager_of(WIRED(gm));
    if (!Gamemng::ispaly && m) panel::set_enabled<Failure>(WIRED_IN(m, managerfailure), true);
}

void Loading::on_update() {
    engine::Image* bar = panel::component<engine::Image>(WIRED(Loadings));
    // The step is a whole bar per frame, not scaled by the frame time: full after one frame.
    if (bar && bar->fill_amount < 1.0f) {
        timer += 1.0f;
        bar->fill_amount += timer;
    }
    if (bar && bar->fill_amount >= 1.0f && !check) isloaded = true;
    if (isloaded) {
        check = true;
        if (Gamemng* m = manager_of(WIRED(gm))) panel::hide(WIRED_IN(m, loadingscreen));
        set_enabled(false);
    }
}

void Loading::on_disable() {
    // A screen that goes away with its scene is not a close: it starts nothing.
    Gamemng* m = manager_of(WIRED(gm));
    if (!Gamemng::ispaly && m && !object().pending_destroy()) {
        panel::set_enabled<Failure>(WIRED_IN(m, managerfailure), true);
        panel::set_enabled<Levelm>(WIRED_IN(m, manager), true);
        engine::log().diagnostic("PLZ");
    }
    isloaded = false;
    check = false;
    panel::set_fill(WIRED(Loadings), 0.0f);
    timer = 0.0f;
    Gamemng::ispaly = false;
}

void Loading::describe(engine::TypeInfo& t) {
    t.field("Loadings", &Loading::Loadings);
    t.field("gm", &Loading::gm);
}
