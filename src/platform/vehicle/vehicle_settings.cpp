/*
 * Looks the settings up in the current vehicle context on every call.
 */
#include "platform/vehicle/vehicle_settings.hpp"

#include "platform/vehicle/vehicle_context.hpp"

namespace engine {

VehicleSettings& VehicleSettings::instance() {
    return VehicleContext::current().settings;
}

}  // namespace engine
