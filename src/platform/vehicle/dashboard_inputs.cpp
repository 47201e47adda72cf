/*
 * Copies the current car's state into plain fields that other components can read; with no current
 * car the last values stay.
 */
#include "platform/vehicle/dashboard_inputs.hpp"

#include <cmath>

namespace engine {

void DashboardInputs::on_update() {
    const VehicleController* car = VehicleController::current;
    if (car == nullptr) return;
    // Magnitude only, so a negative speed reads as positive.
    kmh = std::abs(car->speed);
    rpm = car->rpm();
    direction = car->direction();
    engine_running = car->engine_running();
    low_beam = car->low_beam;
    high_beam = car->high_beam;
    indicators = car->indicators;
    indicator_lamp_on = car->indicator_lamp_on();
}

}  // namespace engine
