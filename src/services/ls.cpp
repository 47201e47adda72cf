/*
 * Restarts a real-time bar on activation; its end clears coolingDown.
 */
#include "services/ls.hpp"

#include "flow/panel.hpp"

void Ls::on_enable() {
    waitTime = 10.0f;
    start_countdown(2.0f, true);
    panel::set_fill(loadingBar, 0.0f);
}

void Ls::end_step() {
    coolingDown = false;
}
