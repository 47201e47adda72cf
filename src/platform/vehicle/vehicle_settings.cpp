#include "platform/vehicle/vehicle_settings.hpp"

namespace engine {

VehicleSettings& VehicleSettings::instance() {
    static VehicleSettings settings;
    return settings;
}

}  // namespace engine
