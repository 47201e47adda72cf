/*
 * Runs a countdown and fills a bar beside it. The two are independent: the count decides when
 * end_step() runs, while the bar grows each frame by waitTime.
 */
#include "services/loading/countdown.hpp"

#include "flow/panel.hpp"
#include "platform/app/application.hpp"

void Countdown::on_update() {
    if (coolingDown && WIRED(loadingBar) && !held()) {
        // With waitTime at 70 the bar gains about 0.029 per game second.
        loadingBar->fill_amount += 2.0f / waitTime * engine::game_time().delta_time();
    }
}

void Countdown::start_countdown(float last, bool real_time) {
    start_sequence(count(last, real_time));
    coolingDown = true;
}

void Countdown::empty_bar() {
    coolingDown = false;
    panel::set_fill(WIRED(loadingBar), 0.0f);
}

engine::TimedSequence Countdown::count(float last, bool real_time) {
    currCountdownValue = 10.0f;
    // With last at 4 this takes six half-second steps, about 3 seconds. While held, the waits go
    // on but the value stays put, so end_step() is put off.
    while (currCountdownValue > last) {
        co_await (real_time ? engine::wait_real_seconds(0.5) : engine::wait_game_seconds(0.5));
        if (!held()) currCountdownValue -= 1.0f;
    }
    end_step();
}
