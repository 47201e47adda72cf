#include "platform/vehicle/vehicle_context.hpp"

namespace engine {

VehicleContext::VehicleContext(Log& log) : log_(&log) {
    // A second application is refused after its members are built; it must not take over.
    if (current_ == nullptr) current_ = this;
}

VehicleContext::~VehicleContext() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace engine
