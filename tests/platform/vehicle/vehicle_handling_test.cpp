#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "../engine_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace {

using engine::SceneObject;
using engine::VehicleController;

// The player car with its default tuning on a flat floor, driven by the keyboard.
class Handling {
public:
    Handling() {
        app().driving_keys() = {};
        app().vehicle_settings() = {};
        SceneObject& floor = engine_.scene().create_object("floor");
        // A box one unit thick, centred at -0.5, has its top face at y = 0, so the car starts 0.2
        // above the floor.
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::BoxCollider>().size = glm::vec3(2000, 1, 2000);
        car_ = &engine_.scene().create_object("car");
        car_->transform().set_position({0, 0.2f, 0});
        controller_ = &VehicleController::equip(*car_);
        // The car gets a second to drop and settle before the engine starts, so that movement
        // stays out of the figures.
        engine_.seconds(1.0f);
        controller_->start_engine();
    }
    ~Handling() { app().driving_keys() = {}; }

    engine::Application& app() { return engine_.app; }
    engine::DrivingKeys& keys() { return app().driving_keys(); }
    VehicleController& car() { return *controller_; }
    glm::vec2 ground() const {
        const glm::vec3 p = car_->transform().position();
        return {p.x, p.z};
    }
    // Degrees clockwise seen from above, 0 facing +Z.
    float heading() const {
        const glm::vec3 f = car_->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Steps frames until `done` holds or `limit` seconds pass; returns the seconds taken.
    float until(const std::function<bool()>& done, float limit) {
        float t = 0.0f;
        const float frame = engine::Application::headless_frame_seconds;
        while (!done() && t < limit) {
            engine_.frames(1);
            t += frame;
        }
        return t;
    }

private:
    engine_test::TestEngine engine_;
    SceneObject* car_ = nullptr;
    VehicleController* controller_ = nullptr;
};

float zero_to_fifty(Handling& h) {
    h.keys().gas = true;
    // A car that never gets to 50 returns about 20 s, far above the upper bound of 4.5, so it
    // fails the band.
    return h.until([&] { return h.car().speed >= 50.0f; }, 20.0f);
}

float top_speed(Handling& h) {
    h.keys().gas = true;
    // A condition that is never true turns the wait into a plain run of 15 s.
    h.until([] { return false; }, 15.0f);
    return h.car().speed;
}

float stopping_distance(Handling& h) {
    h.keys().gas = true;
    h.until([&] { return h.car().speed >= 50.0f; }, 20.0f);
    h.keys().gas = false;
    h.keys().brake = true;
    // Taken before the first braked frame, so the distance includes the time the brake pedal needs
    // to come up.
    const glm::vec2 from = h.ground();
    h.until([&] { return h.car().speed < 0.3f; }, 10.0f);
    return glm::length(h.ground() - from);
}

// Diameter of the circle driven at full lock and walking pace.
float turning_circle(Handling& h) {
    h.car().max_speed = 12.0f;
    h.keys().gas = true;
    h.keys().right = true;
    // The wheels reach full lock and the speed settles before sampling, so the wider entry to the
    // turn does not enlarge the box.
    h.until([] { return false; }, 3.0f);
    // The limits start inverted, so the first sample replaces both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    h.until(
        [&] {
            lo = glm::min(lo, h.ground());
            hi = glm::max(hi, h.ground());
            return false;
        },
        12.0f);
    const glm::vec2 span = hi - lo;
    // The box around a full circle has two sides equal to the diameter; their mean evens out small
    // differences, so sides of 10 and 10.4 give 10.2.
    return 0.5f * (span.x + span.y);
}

// One measured figure: the function gets a car of its own, and both bounds are inclusive.
struct Figure {
    const char* name;
    float (*measure)(Handling&);
    float low;
    float high;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Figure& f, std::ostream* os) {
    *os << f.name;
}

class HandlingFigures : public ::testing::TestWithParam<Figure> {};

// The car should feel quick off the line but not twitchy, and stop and turn like a small
// hatchback; a tuning change that leaves these bands changes how every level drives.
TEST_P(HandlingFigures, StayInTheirBand) {
    const Figure& f = GetParam();
    Handling h;
    const float value = f.measure(h);
    RecordProperty(f.name, std::to_string(value));
    EXPECT_GE(value, f.low) << f.name;
    EXPECT_LE(value, f.high) << f.name;
}

// The figure's name also becomes the end of the test name, so it must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Car, HandlingFigures,
                         ::testing::Values(Figure{"zero_to_fifty_s", zero_to_fifty, 2.0f, 4.5f},
                                           Figure{"top_speed_kmh", top_speed, 57.0f, 63.0f},
                                           Figure{"stopping_from_fifty_m", stopping_distance, 4.0f,
                                                  14.0f},
                                           Figure{"turning_circle_m", turning_circle, 7.0f, 13.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys are all-or-nothing; the wheels and pedals follow them over a fraction of a second so
// a short tap makes a small correction.
TEST(Handling, KeysRampTheWheelsAndPedalsAndTheWheelsComeBackToCentre) {
    Handling h;
    h.keys().right = true;
    h.until([] { return false; }, 0.1f);
    // 0.4 after 0.1 s is a rate of 4 per second, which reaches full lock in 0.25 s; the tolerance
    // covers the whole frames being stepped.
    EXPECT_NEAR(h.car().steering(), 0.4f, 0.08f) << "a tap turns the wheels part way";
    h.until([] { return false; }, 0.2f);
    EXPECT_FLOAT_EQ(h.car().steering(), 1.0f) << "full lock after a quarter second";
    h.keys().right = false;
    // Going from 1 to 0 in about 0.2 s needs some 5 per second, so the wheels have to centre
    // faster than they turn in.
    h.until([] { return false; }, 0.2f);
    EXPECT_FLOAT_EQ(h.car().steering(), 0.0f) << "back at the centre";
    h.keys().left = true;
    h.until([] { return false; }, 0.4f);
    EXPECT_FLOAT_EQ(h.car().steering(), -1.0f);

    h.keys().gas = true;
    h.until([] { return false; }, 0.1f);
    EXPECT_GT(h.car().applied_gas(), 0.2f);
    EXPECT_LT(h.car().applied_gas(), 0.6f);
    h.until([] { return false; }, 0.3f);
    EXPECT_FLOAT_EQ(h.car().applied_gas(), 1.0f);
    // The pedals are swapped in one step to show the difference: after 0.05 s the gas must be
    // exactly 0, while the brake is still below half.
    h.keys().gas = false;
    h.keys().brake = true;
    h.until([] { return false; }, 0.05f);
    EXPECT_FLOAT_EQ(h.car().applied_gas(), 0.0f) << "letting go is at once";
    EXPECT_LT(h.car().applied_brake(), 0.5f);
}

// A tap of a steer key at speed is a lane change's nudge, not a swerve into the side of the
// course: the keys ease the wheels out the slower the faster the car goes.
TEST(Handling, ATapOfASteerKeyAtFiftyTurnsTheCarALittle) {
    Handling h;
    h.keys().gas = true;
    h.until([&] { return h.car().speed >= 50.0f; }, 20.0f);
    h.keys().gas = false;
    const float before = h.heading();
    h.keys().right = true;
    h.until([] { return false; }, 0.3f);
    h.keys().right = false;
    h.until([&] { return h.car().steering() == 0.0f; }, 1.0f);
    h.until([] { return false; }, 0.5f);
    const float turned = h.heading() - before;
    RecordProperty("tap_at_fifty_deg", std::to_string(turned));
    EXPECT_GT(turned, 1.0f) << "the tap steers";
    EXPECT_LE(turned, 10.0f) << "the tap swerves";
}

}  // namespace
