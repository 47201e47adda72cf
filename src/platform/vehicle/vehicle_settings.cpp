#include "platform/vehicle/vehicle_settings.hpp"

#include "platform/app/application.hpp"

namespace engine {

VehicleSettings& VehicleSettings::instance() {
    return Application::current().vehicle_settings();
}

}  // namespace engine
