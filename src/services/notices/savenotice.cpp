#include "services/notices/savenotice.hpp"

#include "flow/unset_references.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void Savenotice::on_create() {
    if (WIRED(banner)) banner->set_active(false);
}

void Savenotice::on_update() {
    const double now = engine::game_time().real_time();
    if (engine::app().prefs().saving()) {
        told = false;
    } else if (!told) {
        told = true;
        if (WIRED(banner)) banner->set_active(true);
        hide_at_ = now + showfor;
    }
    if (hide_at_ >= 0.0 && now >= hide_at_) {
        if (WIRED(banner)) banner->set_active(false);
        hide_at_ = -1.0;
    }
}

void Savenotice::describe(engine::TypeInfo& t) {
    t.field("banner", &Savenotice::banner);
}
