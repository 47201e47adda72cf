/*
 * Steers the player car along a course's stored route with an autopilot while measuring how much
 * room its body has from whatever stands or drives there. The factory finds the active course, its
 * route and the car; the constructor turns the standing obstacles into flat outlines once, whereas
 * traffic is outlined afresh at each measurement. A caller then repeats step() until done() and
 * reads the least clearance and the steering travel gathered so far. Everything is worked out in
 * the ground plane, with world x and z held as a vec2's x and y. The scene objects are borrowed,
 * so they must outlive the driver.
 */
#include "app/course_driver.hpp"

#include <algorithm>
#include <cmath>

#include "driving/move_with_waypoint.hpp"
#include "driving/reference_route.hpp"
#include "driving/tags.hpp"
#include "platform/app/application.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/cone_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

// Zero faces +Z and a quarter turn faces +X: forward (1, 0, 0) gives atan2(1, 0), about 1.571.
float yaw_of(const engine::SceneObject& object) {
    const glm::vec3 f = object.transform().forward();
    return std::atan2(f.x, f.z);
}

// Turns a body-frame vector, x sideways and y ahead, into the ground plane in the same sense as
// yaw_of: at a quarter turn (0, 1) becomes (1, 0).
glm::vec2 rotate(const glm::vec2& v, float yaw) {
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    return {c * v.x + s * v.y, -s * v.x + c * v.y};
}

// Gap between two boxes on the ground by their separating axes: never more than the true
// gap, so the room reported is never flattering.
float box_gap(glm::vec2 ca, glm::vec2 ha, float ya, glm::vec2 cb, glm::vec2 hb, float yb) {
    const glm::vec2 axes[4] = {rotate({1, 0}, ya), rotate({0, 1}, ya), rotate({1, 0}, yb),
                               rotate({0, 1}, yb)};
    const glm::vec2 a_axes[2] = {axes[0], axes[1]};
    const glm::vec2 b_axes[2] = {axes[2], axes[3]};
    // Starts below any real result because overlapping boxes give a negative gap on every axis,
    // and the largest is kept. Two unturned boxes of half size 1 by 2 with centres 3 apart along x
    // give 3 - 1 - 1 = 1 on x and -4 on y, so the gap is 1.
    float gap = -1e9f;
    for (const glm::vec2& axis : axes) {
        const float ra =
            ha.x * std::abs(glm::dot(a_axes[0], axis)) + ha.y * std::abs(glm::dot(a_axes[1], axis));
        const float rb =
            hb.x * std::abs(glm::dot(b_axes[0], axis)) + hb.y * std::abs(glm::dot(b_axes[1], axis));
        gap = std::max(gap, std::abs(glm::dot(cb - ca, axis)) - ra - rb);
    }
    return gap;
}

// Moves the circle's centre into the box's own frame and clamps it to the box to find the nearest
// point. A centre inside the box is its own nearest point, so the result bottoms out at minus the
// radius.
float circle_gap(glm::vec2 ca, glm::vec2 ha, float ya, glm::vec2 centre, float radius) {
    const glm::vec2 local{glm::dot(centre - ca, rotate({1, 0}, ya)),
                          glm::dot(centre - ca, rotate({0, 1}, ya))};
    const glm::vec2 nearest = glm::clamp(local, -ha, ha);
    return glm::length(local - nearest) - radius;
}

}  // namespace

// A cone's radius is taken as it is, while a box is stretched by the local scale. An object with
// neither collider counts as a box of its scale: (2, 1, 4) gives half sizes (1, 2).
CourseDriver::Outline CourseDriver::outline_of(const engine::SceneObject& object) {
    const engine::Transform& t = object.transform();
    Outline o;
    o.yaw = yaw_of(object);
    if (const auto* cone = object.get_component<engine::ConeCollider>()) {
        o.centre = {t.position().x, t.position().z};
        o.half = {cone->radius, -1.0f};
        return o;
    }
    const auto* box = object.get_component<engine::BoxCollider>();
    const glm::vec3 scale = t.local_scale();
    const glm::vec3 size = box ? box->size * scale : scale;
    const glm::vec3 centre =
        t.position() + t.rotation() * ((box ? box->center : glm::vec3(0.0f)) * scale);
    o.centre = {centre.x, centre.z};
    o.half = {size.x * 0.5f, size.z * 0.5f};
    return o;
}

// Goes by each child's own active flag; if several are active, the last one wins.
engine::SceneObject* CourseDriver::shown_course(engine::Scene& scene) {
    engine::SceneObject* courses = scene.find_by_name("Courses");
    engine::SceneObject* course = nullptr;
    for (std::size_t i = 0; courses && i < courses->child_count(); ++i) {
        if (courses->child(i)->active_self()) course = courses->child(i);
    }
    return course;
}

// The course is checked before its route and the player before its controller, so nothing null is
// dereferenced. A route needs two points, since one gives no direction to drive.
std::unique_ptr<CourseDriver> CourseDriver::on_shown_course(engine::Application& app,
                                                            std::string& error) {
    engine::Scene* scene = app.scene();
    engine::SceneObject* course = scene ? shown_course(*scene) : nullptr;
    if (course == nullptr) {
        error = "no course is shown";
        return nullptr;
    }
    const auto* route = course->get_component<ReferenceRoute>();
    if (route == nullptr || route->points.size() < 2) {
        error = course->name() + " has no reference route";
        return nullptr;
    }
    // The car in use is the active one; between attempts it may be hidden.
    engine::SceneObject* player = scene->find_by_tag(tags::player);
    if (player == nullptr) player = scene->find_by_tag(tags::player, true);
    auto* car = player ? player->get_component<engine::VehicleController>() : nullptr;
    if (car == nullptr) {
        error = "there is no player car";
        return nullptr;
    }
    return std::make_unique<CourseDriver>(app, *course, *route, *car);
}

// The course's children are found by position, 1 for standing obstacles and 4 for traffic, so
// reordering them breaks this. An obstacle that moves later keeps the outline taken here.
CourseDriver::CourseDriver(engine::Application& app, engine::SceneObject& course,
                           const ReferenceRoute& route, engine::VehicleController& car)
    : app_(app), course_(&course), route_(&route), car_(car), autopilot_(route.points) {
    if (engine::SceneObject* obstacles = course.child(1)) {
        for (std::size_t i = 0; i < obstacles->child_count(); ++i) {
            fixed_.push_back(outline_of(*obstacles->child(i)));
        }
    }
    if (engine::SceneObject* traffic = course.child(4)) {
        for (std::size_t i = 0; i < traffic->child_count(); ++i) {
            engine::SceneObject* o = traffic->child(i);
            if (o->get_component<MoveWithWaypoint>()) traffic_.push_back(o);
        }
    }
    // step() fills hazards_[i] from traffic_[i], so the two must stay the same length.
    hazards_.resize(traffic_.size());
    if (const auto* chassis = car.object().get_component<engine::BoxCollider>()) {
        car_half_ = {chassis->size.x * 0.5f, chassis->size.z * 0.5f};
        car_offset_ = chassis->center.z;
    }
}

float CourseDriver::distance(const Outline& o, glm::vec2 point) {
    if (o.half.y < 0.0f) return std::max(0.0f, glm::length(point - o.centre) - o.half.x);
    return std::max(0.0f, circle_gap(o.centre, o.half, o.yaw, point, 0.0f));
}

glm::vec2 CourseDriver::car_centre() const {
    const engine::Transform& t = car_.object().transform();
    const glm::vec3 c = t.position() + t.forward() * car_offset_;
    return {c.x, c.z};
}

float CourseDriver::car_yaw() const {
    return yaw_of(car_.object());
}

// Negative when the body overlaps an obstacle, and 1e9 when there are none.
float CourseDriver::clearance_at(glm::vec2 centre, float yaw) const {
    float room = 1e9f;
    for (const Outline& o : fixed_) {
        room = std::min(room, o.half.y < 0.0f
                                  ? circle_gap(centre, car_half_, yaw, o.centre, o.half.x)
                                  : box_gap(centre, car_half_, yaw, o.centre, o.half, o.yaw));
    }
    return room;
}

float CourseDriver::clearance() const {
    const glm::vec2 centre = car_centre();
    const float yaw = car_yaw();
    float room = clearance_at(centre, yaw);
    for (engine::SceneObject* car : traffic_) {
        const Outline o = outline_of(*car);
        room = std::min(room, box_gap(centre, car_half_, yaw, o.centre, o.half, o.yaw));
    }
    return room;
}

// The order matters: hazards are refreshed first so that the autopilot decides on the traffic as
// it stands, and its keys are set before the frame that acts on them.
void CourseDriver::step(float seconds) {
    for (std::size_t i = 0; i < traffic_.size(); ++i) {
        const auto* mover = traffic_[i]->get_component<MoveWithWaypoint>();
        hazards_[i].position = traffic_[i]->transform().position();
        hazards_[i].velocity = traffic_[i]->transform().forward() * mover->moveSpeed;
    }
    autopilot_.drive(car_, app_.driving_keys(), hazards_);
    // Read before the frame so that the turn can be added whichever way it goes: from 0.2 to -0.1
    // adds 0.3.
    const float wheels = car_.steering();
    app_.frame(seconds);
    steering_travel_ += std::abs(car_.steering() - wheels);
    // The frame that ends the attempt is left out, so the minimum covers only the driving before
    // it.
    if (!done()) min_clearance_ = std::min(min_clearance_, clearance());
}

bool CourseDriver::done() const {
    const engine::RigidBody* body = car_.body();
    return autopilot_.finished() || body == nullptr || body->is_kinematic() ||
           !car_.active_and_enabled();
}

void CourseDriver::release() {
    engine::Autopilot::release(app_.driving_keys());
}
