#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/autopilot.hpp"

namespace engine {
class Application;
class Scene;
class SceneObject;
class VehicleController;
}  // namespace engine
class ReferenceRoute;

// The autopilot on the course being shown: each step drives the player car one frame along
// the course's reference route, gives way to its traffic, and keeps the least room there
// was between the car's body and any obstacle.
class CourseDriver {
public:
    // Nothing when no course is shown, it has no route, or there is no player car; `error`
    // says which.
    static std::unique_ptr<CourseDriver> on_shown_course(engine::Application& app,
                                                         std::string& error);
    // The course of the level being shown, or nullptr.
    static engine::SceneObject* shown_course(engine::Scene& scene);

    // One frame of `seconds` with the autopilot at the wheel.
    void step(float seconds);
    // The attempt is over: the car is frozen by its outcome, or the route is driven.
    bool done() const;
    // Lets go of the inputs.
    void release();

    float min_clearance() const { return min_clearance_; }
    float reversed_metres() const { return autopilot_.reversed_metres(); }
    // How far the front wheels have turned, in full locks from the centre, added up.
    float steering_travel() const { return steering_travel_; }
    const ReferenceRoute& route() const { return *route_; }
    engine::SceneObject& course() const { return *course_; }

    // Room between the car's body and the nearest obstacle of the course right now.
    float clearance() const;
    // The same for the body centred at `centre` on the ground, turned by `yaw` (radians,
    // clockwise from +Z), against the standing obstacles alone.
    float clearance_at(glm::vec2 centre, float yaw) const;

    // An obstacle's outline on the ground: a circle (half.y < 0, radius half.x) or a box.
    struct Outline {
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.0f};
        float yaw = 0.0f;  // radians
    };
    static Outline outline_of(const engine::SceneObject& object);
    // How far `point` is from the outline; 0 inside it.
    static float distance(const Outline& outline, glm::vec2 point);
    const std::vector<Outline>& standing() const { return fixed_; }
    glm::vec2 car_half() const { return car_half_; }
    // The body's centre on the ground now, and which way the car faces (radians).
    glm::vec2 car_centre() const;
    float car_yaw() const;

    CourseDriver(engine::Application& app, engine::SceneObject& course, const ReferenceRoute& route,
                 engine::VehicleController& car);

private:
    engine::Application& app_;
    engine::SceneObject* course_;
    const ReferenceRoute* route_;
    engine::VehicleController& car_;
    engine::Autopilot autopilot_;
    std::vector<Outline> fixed_;
    std::vector<engine::SceneObject*> traffic_;
    std::vector<engine::Autopilot::Hazard> hazards_;
    glm::vec2 car_half_{0.8f, 1.8f};
    float car_offset_ = 0.0f;  // body centre ahead of the car's origin
    float min_clearance_ = 1e9f;
    float steering_travel_ = 0.0f;
};
