/*
 * Steers a car along a list of route points by writing held gas, brake and steer levels once per
 * drive() call. Each call projects the rear axle onto the route, advances segment_, and works out
 * the current leg, which ends at a gear change, a yield not yet given or the last point. Near the
 * leg's end it brakes and waits; elsewhere it aims at a point ahead and matches a speed that still
 * allows braking in time. Distances are measured in the x-z plane, and progress lives in segment_
 * and yielded_, so points are passed in order and never revisited.
 */
#include "platform/vehicle/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace engine {

namespace {
constexpr float kmh_per_ms = 3.6f;
// Gentle enough that a car on worn tyres still stops where the route says.
constexpr float braking = 1.2f;
// Closer than this to a stop the car brakes to a standstill.
constexpr float stop_reach = 0.4f;
// In metres per second: below this the car counts as stopped, and a gear change or a yield may be
// settled.
constexpr float standstill = 0.15f;
// A yielding car waits while traffic comes nearer than this to the way ahead.
constexpr float yield_room = 5.0f;
// Metres of route past the yield point that clear_ahead checks for traffic.
constexpr float yield_look = 14.0f;

// Drops the height, so a slope adds nothing to lengths or distances.
glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}
}  // namespace

// length_[i] runs from point i to point i + 1, so there is one length fewer than points.
Autopilot::Autopilot(std::vector<RoutePoint> route) : route_(std::move(route)) {
    for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
        length_.push_back(glm::length(flat(route_[i + 1].position - route_[i].position)));
    }
    // With fewer than two points there is no segment to index; finished_ makes drive() return
    // before it looks one up.
    if (route_.size() < 2) finished_ = true;
}

// Clears the three held levels alone; key flags and the steer axis stay as the window layer wrote
// them.
void Autopilot::release(DrivingKeys& keys) {
    keys.gas_level = 0.0f;
    keys.brake_level = 0.0f;
    keys.steer_level = 0.0f;
}

// The next point the car must stop at (a change of gear or a yield not yet given), or the
// last point of the route.
std::size_t Autopilot::leg_end() const {
    const bool reverse = route_[segment_].reverse;
    for (std::size_t j = segment_ + 1; j + 1 < route_.size(); ++j) {
        if (route_[j].reverse != reverse) return j;
        // A yield already given is passed over, which is what lets the leg grow beyond it and the
        // car move off.
        if (route_[j].yield && j != yielded_) return j;
    }
    return route_.size() - 1;
}

Autopilot::Projection Autopilot::project(const glm::vec3& p) const {
    const std::size_t end = leg_end();
    Projection best;
    best.distance = -1.0f;
    // A few segments ahead at most, so a route that passes near itself is not cut short.
    for (std::size_t i = segment_; i < end && i < segment_ + 4; ++i) {
        const glm::vec2 a = flat(route_[i].position);
        const glm::vec2 d = flat(route_[i + 1].position) - a;
        const float len = length_[i];
        float along = len > 1e-4f ? glm::dot(flat(p) - a, d) / len : 0.0f;
        along = std::max(along, 0.0f);
        // Only the leg's last segment may be overrun. There along can exceed the length, so
        // metres_to turns negative once the car is past the stop.
        if (i + 1 < end) along = std::min(along, len);
        const glm::vec2 on = len > 1e-4f ? a + d * (std::min(along, len) / len) : a;
        float distance = glm::length(flat(p) - on);
        if (along > len) distance = glm::length(flat(p) - (a + d / len * along));
        // A later segment must be nearer by more than a centimetre, so at a shared corner the
        // earlier one wins.
        if (best.distance < 0.0f || distance < best.distance - 0.01f) {
            best = {i, along, distance};
        }
    }
    return best;
}

// Example: 4 m along a 10 m segment with a 5 m one after it, the point two ahead is -4 + 10 + 5 =
// 11 m away.
float Autopilot::metres_to(const Projection& from, std::size_t point) const {
    float metres = -from.along;
    for (std::size_t i = from.segment; i < point; ++i) metres += length_[i];
    return metres;
}

// The point `distance` metres ahead along the route, on past the stop in its direction,
// so the car meets a stop straight.
glm::vec3 Autopilot::point_ahead(const Projection& from, float distance) const {
    const std::size_t end = leg_end();
    std::size_t i = from.segment;
    float along = from.along + distance;
    while (i + 1 < end && along > length_[i]) {
        along -= length_[i];
        ++i;
    }
    const glm::vec3 a = route_[i].position;
    const glm::vec3 d = route_[i + 1].position - a;
    // The ratio may exceed 1 on the leg's last segment: 12 m along a 10 m segment gives 1.2, a
    // point 2 m beyond the stop.
    return length_[i] > 1e-4f ? a + d * (along / length_[i]) : a;
}

// Takes the lowest speed that the points up to the leg's end allow, from v² = there² + 2 · braking
// · metres. A stop 10 m off allows sqrt(2 · 1.2 · 10), about 4.9 m/s. The route's last point is no
// stop here and keeps its own speed.
float Autopilot::target_speed(const Projection& at) const {
    const std::size_t end = leg_end();
    float speed = route_[at.segment].speed;
    for (std::size_t k = at.segment + 1; k <= end; ++k) {
        const bool stop = k == end && k + 1 < route_.size();
        const float there = stop ? 0.0f : route_[k].speed;
        const float metres = std::max(0.0f, metres_to(at, k));
        speed = std::min(speed, std::sqrt(there * there + 2.0f * braking * metres));
    }
    return speed;
}

// Lays up to 16 samples about 0.93 m apart on the route from the given point, fewer if the route
// ends first, then moves each hazard on at constant velocity and tests it against all of them.
bool Autopilot::clear_ahead(std::size_t from, std::span<const Hazard> hazards) const {
    glm::vec2 samples[16];
    std::size_t count = 0;
    std::size_t i = from;
    float along = 0.0f;
    while (count < 16 && i + 1 < route_.size()) {
        // Carries the remainder into the next segment, so the spacing holds across corners.
        if (along > length_[i]) {
            along -= length_[i];
            ++i;
            continue;
        }
        const glm::vec2 a = flat(route_[i].position);
        const glm::vec2 d = flat(route_[i + 1].position) - a;
        samples[count++] = length_[i] > 1e-4f ? a + d * (along / length_[i]) : a;
        along += yield_look / 15.0f;
    }
    // Time to cover the stretch plus two seconds: 4 s at 7 m/s. The floor of 1 m/s avoids dividing
    // by zero and caps it at 16 s.
    const float crossing = yield_look / std::max(route_[from].speed, 1.0f) + 2.0f;
    for (const Hazard& hazard : hazards) {
        for (float t = 0.0f; t <= crossing; t += 0.25f) {
            const glm::vec2 q = flat(hazard.position + hazard.velocity * t);
            for (std::size_t s = 0; s < count; ++s) {
                if (glm::length(q - samples[s]) < yield_room) return false;
            }
        }
    }
    return true;
}

void Autopilot::drive(VehicleController& car, DrivingKeys& keys, std::span<const Hazard> hazards) {
    const Transform& pose = car.object().transform();
    const glm::vec3 position = pose.position();
    if (has_last_ && car.in_reverse()) reversed_ += glm::length(flat(position - last_position_));
    last_position_ = position;
    has_last_ = true;
    if (finished_) {
        release(keys);
        keys.brake_level = 1.0f;
        return;
    }

    const glm::vec3 forward = pose.forward();
    // Takes the object's origin as midway between the axles.
    const glm::vec3 rear = position - forward * (car.wheel_base * 0.5f);
    const Projection at = project(rear);
    segment_ = at.segment;
    const std::size_t end = leg_end();
    const bool reverse = route_[segment_].reverse;
    if (car.in_reverse() != reverse) {
        if (reverse) {
            car.shift_reverse();
        } else {
            car.shift_forward();
        }
    }

    // Positive when the car rolls the way the leg goes, in either gear.
    const float moving = car.forward_speed() * (reverse ? -1.0f : 1.0f);
    const float to_end = metres_to(at, end);
    const bool last = end + 1 == route_.size();
    if (last && to_end < stop_reach) finished_ = true;
    if (finished_ || to_end < stop_reach) {
        release(keys);
        keys.brake_level = 1.0f;
        if (finished_ || std::abs(car.forward_speed()) > standstill) return;
        // Reached only at a standstill. A gear change starts the next leg, and the next call
        // shifts; a yield is marked as given only when the way is clear, otherwise the car keeps
        // braking and asks again next call.
        if (route_[end].reverse != reverse) {
            segment_ = end;
        } else if (clear_ahead(end, hazards)) {
            yielded_ = end;
        }
        return;
    }

    // Pure pursuit: the arc through the rear axle, tangent to the car, that meets the point
    // ahead. Its curvature fixes the wheel angle, whichever way the car rolls.
    const float lookahead =
        reverse ? 2.2f + 0.3f * std::abs(moving) : std::clamp(2.5f + 0.6f * moving, 2.5f, 9.0f);
    const glm::vec3 offset = point_ahead(at, lookahead) - rear;
    const float x = glm::dot(offset, pose.right());
    const float z = glm::dot(offset, forward);
    const float reach = std::max(x * x + z * z, 0.25f);
    // With a 2.5 m wheelbase and a point 1 m right and 5 m ahead, atan(2 · 1 · 2.5 / 26) is about
    // 11 degrees. The floor on reach keeps a very near point from blowing up the division.
    const float angle = glm::degrees(std::atan(2.0f * x * car.wheel_base / reach));
    const float fast = car.steer_fade_speed > 0.0f
                           ? std::clamp(moving * kmh_per_ms / car.steer_fade_speed, 0.0f, 1.0f)
                           : 0.0f;
    // The steering limit blends from max_steer_angle to high_speed_steer_angle as speed nears
    // steer_fade_speed, and the level is the wanted angle as a share of it.
    const float lock =
        car.max_steer_angle + (car.high_speed_steer_angle - car.max_steer_angle) * fast;
    keys.steer_level = lock > 0.0f ? std::clamp(angle / lock, -1.0f, 1.0f) : 0.0f;

    const float wanted = target_speed(at);
    const float error = wanted - moving;
    // The second term holds speed when the error is zero: wanting 5 m/s at 5 m/s still gives half
    // gas.
    keys.gas_level = std::clamp(0.5f * error + 0.1f * wanted, 0.0f, 1.0f);
    // Braking waits until the car is more than 0.4 m/s too fast, so small errors don't flick
    // between pedals.
    keys.brake_level = error < -0.4f ? std::clamp(-0.5f * error, 0.0f, 1.0f) : 0.0f;
    if (keys.brake_level > 0.0f) keys.gas_level = 0.0f;
}

}  // namespace engine
