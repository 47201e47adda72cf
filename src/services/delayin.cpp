/*
 * Switches the animation off on enabling and back on after the delay, skipping either step when
 * none is set.
 */
#include "services/delayin.hpp"

void Delayin::on_enable() {
    if (animation) animation->set_enabled(false);
    call_after(delay, &Delayin::no);
}

void Delayin::no() {
    if (animation) animation->set_enabled(true);
}
