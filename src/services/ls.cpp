#include "services/ls.hpp"

#include "flow/panel.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void Ls::on_enable() {
    waitTime = 10.0f;
    start_sequence(count());
    coolingDown = true;
    panel::set_fill(loadingBar, 0.0f);
}

void Ls::on_update() {
    if (coolingDown && loadingBar) {
        loadingBar->fill_amount += 2.0f / waitTime * engine::game_time().delta_time();
    }
}

engine::TimedSequence Ls::count() {
    currCountdownValue = 10.0f;
    while (currCountdownValue > 2.0f) {
        co_await engine::wait_real_seconds(0.5);
        currCountdownValue -= 1.0f;
    }
    coolingDown = false;
}

void Ls::describe(engine::TypeInfo& t) {
    t.field("loadingBar", &Ls::loadingBar);
}
