// What the browser test reads of a running page (tools/web-test/browser.mjs), through
// Module._conedrive_probe_*: the game as a player sees it, not a way to change it.
#include <emscripten.h>

#include "flow/gamemng.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

extern "C" {

// The car's speed along its heading, metres per second (0 with no car).
EMSCRIPTEN_KEEPALIVE double conedrive_probe_speed() {
    engine::VehicleController* car = engine::VehicleController::current;
    return car ? car->forward_speed() : 0.0;
}

// The car's gas pedal, 0 to 1, and steering, -1 (left) to 1, as its controls hold them.
EMSCRIPTEN_KEEPALIVE double conedrive_probe_gas() {
    engine::VehicleController* car = engine::VehicleController::current;
    return car ? car->gas() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double conedrive_probe_steer() {
    engine::VehicleController* car = engine::VehicleController::current;
    return car ? car->steering() : 0.0;
}

// 1 while a level is paused.
EMSCRIPTEN_KEEPALIVE int conedrive_probe_paused() {
    Gamemng* g = Gamemng::newinstance;
    return g != nullptr && g->paused() ? 1 : 0;
}
}
