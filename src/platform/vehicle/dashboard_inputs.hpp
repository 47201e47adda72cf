#pragma once
#include "platform/scene/component.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace engine {

// Reads the current car (VehicleController::current) every frame for the dashboard.
// Disabled, it keeps the last values.
class DashboardInputs final : public Component {
public:
    float kmh = 0.0f;
    float rpm = 0.0f;
    int direction = 1;
    bool engine_running = false;
    bool low_beam = false;
    bool high_beam = false;
    VehicleController::Indicators indicators = VehicleController::Indicators::off;
    bool indicator_lamp_on = false;

    void on_update() override;
};

}  // namespace engine
