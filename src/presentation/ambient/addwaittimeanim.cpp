/*
 * Each step books the next through call_after: on_enable starts play(), play() books fals(),
 * fals() books pl(), and pl() calls play() again.
 */
#include "presentation/ambient/addwaittimeanim.hpp"

#include "platform/scene/animator.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void Addwaittimeanim::on_enable() {
    anim = object().get_component<engine::Animator>();
    play();
}

void Addwaittimeanim::play() {
    if (anim != nullptr) {
        anim->set_enabled(true);
        anim->play("HB");
    }
    // Booked outside the null check, so the cycle goes on even when no animator was found.
    call_after(1.0, &Addwaittimeanim::fals);
}

void Addwaittimeanim::fals() {
    if (anim != nullptr) anim->set_enabled(false);
    call_after(5.0, &Addwaittimeanim::pl);
}

void Addwaittimeanim::pl() {
    play();
}

void Addwaittimeanim::describe(engine::TypeInfo& t) {
    t.field("anim", &Addwaittimeanim::anim);
    t.method("fals", &Addwaittimeanim::fals);
    t.method("pl", &Addwaittimeanim::pl);
}
