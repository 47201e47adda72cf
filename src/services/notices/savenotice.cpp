/*
 * Polls the preference store on each update and drives two separate banners. The saving banner
 * hides at a fixed real time, while the salvage banner uses up a remaining time only while it is
 * visible. The class-wide flags keep either notice from repeating.
 */
#include "services/notices/savenotice.hpp"

#include <string>

#include "flow/unset_references.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"

void Savenotice::on_create() {
    if (WIRED(banner)) banner->set_active(false);
    // Only a damaged store needs it, so only then is a missing one a fault.
    if (salvagebanner != nullptr) salvagebanner->set_active(false);
}

void Savenotice::tell_salvage(double now) {
    const auto& salvage = engine::app().prefs().salvage();
    if (!salvage || salvagetold) return;
    // Set before the banner checks, so an unwired banner does not bring the notice back.
    salvagetold = true;
    std::string text = "Your saved progress was damaged: ";
    text += salvage->kept == 0 ? std::string("nothing could be kept")
                               : std::to_string(salvage->kept) + " saved values were kept";
    text += ". The old file is at " + salvage->moved_to.string();
    if (WIRED(salvagetext)) salvagetext->set_text(std::move(text));
    if (WIRED(salvagebanner)) salvagebanner->set_active(true);
    salvage_left_ = salvageshowfor;
    // Without this the first subtraction would include time from before the banner appeared.
    last_update_ = now;
}

void Savenotice::on_update() {
    const double now = engine::game_time().real_time();
    tell_salvage(now);
    if (salvage_left_ > 0.0 && WIRED(salvagebanner)) {
        // Its screen may hide it (Play hides the menu): only the time it is seen counts.
        if (salvagebanner->active_in_hierarchy()) salvage_left_ -= now - last_update_;
        if (salvage_left_ <= 0.0) salvagebanner->set_active(false);
    }
    // Updated even while the banner is hidden, so hidden time is not charged when it reappears.
    last_update_ = now;
    if (engine::app().prefs().saving_steadily()) {
        told = false;
    } else if (!told) {
        told = true;
        if (WIRED(banner)) banner->set_active(true);
        // Shown at 100 s, the banner hides at 106 s; -1 means no hiding is due.
        hide_at_ = now + showfor;
    }
    if (hide_at_ >= 0.0 && now >= hide_at_) {
        if (WIRED(banner)) banner->set_active(false);
        hide_at_ = -1.0;
    }
}

void Savenotice::describe(engine::TypeInfo& t) {
    t.field("banner", &Savenotice::banner);
    t.field("salvagebanner", &Savenotice::salvagebanner);
    t.field("salvagetext", &Savenotice::salvagetext);
}
