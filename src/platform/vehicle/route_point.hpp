#pragma once
#include <glm/glm.hpp>

namespace engine {

// One point of a route a careful driver follows: where the car's rear axle passes, how fast
// (metres per second) it drives the stretch that starts here, and in which gear. A change of
// gear between two points is a stop. At a yielding point the car stops and waits until the
// way ahead is clear of moving traffic.
struct RoutePoint {
    glm::vec3 position{0.0f};
    float speed = 3.0f;
    bool reverse = false;
    bool yield = false;
};

}  // namespace engine
