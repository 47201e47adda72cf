#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/route_point.hpp"

namespace engine {

struct DrivingKeys;
class VehicleController;

// Drives a car along a route by pure pursuit of a point ahead on it, through the inputs a
// player's controls write: the held gas, brake and steer levels of the driving keys, and the
// car's gear shifts. It never moves the car itself, so it drives any car on its own handling.
class Autopilot {
public:
    // Something moving the car must give way to.
    struct Hazard {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
    };

    explicit Autopilot(std::vector<RoutePoint> route);

    // One frame of driving; call it before the frame that reads the inputs.
    void drive(VehicleController& car, DrivingKeys& keys, std::span<const Hazard> hazards = {});
    // Lets go of every input it holds.
    static void release(DrivingKeys& keys);

    // The car has passed the last point of the route.
    bool finished() const { return finished_; }
    // Metres driven in reverse so far.
    float reversed_metres() const { return reversed_; }
    const std::vector<RoutePoint>& route() const { return route_; }

private:
    struct Projection {
        std::size_t segment = 0;
        float along = 0.0f;  // metres from the segment's start
        float distance = 0.0f;
    };

    std::size_t leg_end() const;
    Projection project(const glm::vec3& p) const;
    glm::vec3 point_ahead(const Projection& from, float distance) const;
    float metres_to(const Projection& from, std::size_t point) const;
    float target_speed(const Projection& at) const;
    bool clear_ahead(std::size_t from, std::span<const Hazard> hazards) const;

    std::vector<RoutePoint> route_;
    std::vector<float> length_;  // of each segment
    std::size_t segment_ = 0;    // the car is on the segment from this point to the next
    std::size_t yielded_ = static_cast<std::size_t>(-1);  // the yielding point last left
    bool finished_ = false;
    float reversed_ = 0.0f;
    glm::vec3 last_position_{0.0f};
    bool has_last_ = false;
};

}  // namespace engine
