/*
 * Copies the readings of the object's DashboardInputs onto the labels and gauge; without that
 * component they stay as they were.
 */
#include "platform/vehicle/dashboard_display.hpp"

#include <cmath>
#include <string>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"

namespace engine {

void DashboardDisplay::on_update() {
    const DashboardInputs* inputs = object().get_component<DashboardInputs>();
    if (inputs == nullptr) return;
    if (speed_text != nullptr) {
        // Rounds to the nearest whole number: 49.6 shows as 50, where a bare cast would give 49.
        speed_text->set_text(std::to_string(static_cast<int>(std::lround(inputs->kmh))));
    }
    if (gear_text != nullptr) {
        gear_text->set_text(!inputs->engine_running ? "N" : (inputs->direction < 0 ? "R" : "D"));
    }
    if (rpm_gauge != nullptr && max_rpm > 0.0f) rpm_gauge->set_fill_amount(inputs->rpm / max_rpm);
}

}  // namespace engine
