#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/vehicle/route_point.hpp"

namespace engine {
class TypeInfo;
}

// On a course root: the way a careful driver takes through the course, spawn to finish, as
// its level file gives it. The autopilot follows it.
class ReferenceRoute final : public engine::Component {
public:
    std::vector<engine::RoutePoint> points;
    std::string family;  // the kind of course, as the level file names it

    static void describe(engine::TypeInfo& t);
};
