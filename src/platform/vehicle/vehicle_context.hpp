#pragma once
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace engine {

class Log;

// What every car reads from outside its scene: the keys and pads, the driving-controls
// settings and the log. The application holds the one context and the cars find it through
// current(), so the vehicle layer never reaches up into the application.
class VehicleContext {
public:
    explicit VehicleContext(Log& log);
    VehicleContext(const VehicleContext&) = delete;
    VehicleContext& operator=(const VehicleContext&) = delete;
    ~VehicleContext();

    // The first context made and not yet gone; only one is ever expected.
    static VehicleContext& current() { return *current_; }
    static bool exists() { return current_ != nullptr; }

    DrivingKeys keys;
    VehicleSettings settings;
    Log& log() { return *log_; }

private:
    static inline VehicleContext* current_ = nullptr;
    Log* log_;
};

}  // namespace engine
