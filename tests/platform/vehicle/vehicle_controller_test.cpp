/*
 * Drives a simulated car through the engine and checks its motion, gears, sounds, dashboard and
 * on-screen controls. The fixture builds a floor and a car and lets it settle; a test then sets
 * the driving keys, the settings or a control, and runs the engine for some simulated seconds
 * before reading the results from the controller, the body and the scene. Most input takes effect
 * during those steps, so a check on it has to follow a call to seconds(). The keys and vehicle
 * settings belong to the application, which is why the fixture resets them before a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "../engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/hold_control.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace {

using engine::GameTime;
using engine::Scene;
using engine::SceneObject;
using engine::VehicleController;

// A car on a large flat floor, settled on its wheels.
class VehicleTest : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    engine::Application& app = engine.app;
    Scene& scene = engine.scene();
    GameTime& time = engine.time();
    SceneObject* car = nullptr;
    // Both pointers are set in SetUp and refer to things the scene holds, so nothing here deletes
    // them.
    VehicleController* controller = nullptr;

    // The keys and settings are cleared before the car exists, so its first steps run without
    // input. The floor is 1 high and centred at -0.5, which puts its top at y = 0; the car starts
    // 0.2 above and has one second to come to rest.
    void SetUp() override {
        app.driving_keys() = {};
        app.vehicle_settings() = {};
        SceneObject& floor = scene.create_object("floor");
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::BoxCollider>().size = glm::vec3(400, 1, 400);
        car = &scene.create_object("car");
        car->transform().set_position({0, 0.2f, 0});
        controller = &VehicleController::equip(*car);
        seconds(1.0f);
    }

    void TearDown() override { app.driving_keys() = {}; }

    void seconds(float s) { engine.seconds(s); }

    glm::vec3 position() const { return car->transform().position(); }
    // The car object was created bare, so this relies on equip() having given it a RigidBody; the
    // result is dereferenced without a check.
    engine::RigidBody& body() const { return *car->get_component<engine::RigidBody>(); }
};

TEST_F(VehicleTest, SettlesOnItsWheelsAndIsTheCurrentCar) {
    EXPECT_EQ(VehicleController::current, controller);
    EXPECT_NEAR(position().y, 0.0f, 0.1f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    // Even at rest the wheels and suspension may leave a small reading, so the speed is compared
    // with a bound rather than with zero.
    EXPECT_LT(controller->speed, 0.5f);
}

// One way of keeping the car from driving, with the step that undoes it. The lambdas in the table
// capture nothing, which lets them convert to these plain function pointers.
struct Held {
    const char* name;
    void (*hold)(VehicleController&, engine::RigidBody&);
    void (*release)(VehicleController&, engine::RigidBody&);
    float drift;  // metres it may still settle; a kinematic body does not move at all
    float speed;  // km/h its speed may read
};

void PrintTo(const Held& h, std::ostream* os) {
    *os << h.name;
}

// Joins the car fixture with the table's parameter, so SetUp has already settled the car when a
// case takes hold of it.
class HeldCar : public VehicleTest, public ::testing::WithParamInterface<Held> {};

// Whatever holds the car, gas does not drive it and it stays on its wheels; let go, the same
// gas drives it.
TEST_P(HeldCar, GasDoesNothingUntilItIsLetGo) {
    GetParam().hold(*controller, body());
    // Taken after the hold is applied; both the allowed drift and the later drive-off are measured
    // from here.
    const glm::vec3 before = position();
    app.driving_keys().gas = true;
    seconds(2.0f);
    EXPECT_LE(glm::distance(position(), before), GetParam().drift);
    EXPECT_LE(std::abs(controller->speed), GetParam().speed);
    EXPECT_GT(car->transform().up().y, 0.999f);
    // The gas key is still down from before, so the release alone must be what sets the car
    // moving.
    GetParam().release(*controller, body());
    seconds(1.0f);
    EXPECT_GT(position().z, before.z + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldCar,
    ::testing::Values(
        Held{"EngineNotStarted", [](VehicleController&, engine::RigidBody&) {},
             [](VehicleController& c, engine::RigidBody&) { c.start_engine(); }, 0.05f, 0.5f},
        Held{"Kinematic",
             [](VehicleController& c, engine::RigidBody& b) {
                 c.start_engine();
                 b.set_kinematic(true);
             },
             [](VehicleController&, engine::RigidBody& b) { b.set_kinematic(false); }, 0.0f, 0.0f},
        Held{"ControllerDisabled",
             [](VehicleController& c, engine::RigidBody&) {
                 c.start_engine();
                 c.set_enabled(false);
             },
             [](VehicleController& c, engine::RigidBody&) { c.set_enabled(true); }, 0.05f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// One run in two halves: the brake is tested from the top speed that the first half has reached.
TEST_F(VehicleTest, GainsSpeedUnderGasAndStopsUnderTheBrake) {
    controller->start_engine();
    app.driving_keys().gas = true;
    seconds(2.0f);
    const float after_two = controller->speed;
    EXPECT_GT(after_two, 15.0f);
    EXPECT_GT(position().z, 5.0f);  // forward is +Z
    seconds(8.0f);
    EXPECT_GT(controller->speed, after_two);
    EXPECT_NEAR(controller->speed, 60.0f, 3.0f);  // its top speed

    app.driving_keys().gas = false;
    app.driving_keys().brake = true;
    const float braking_at = position().z;
    seconds(3.0f);
    EXPECT_LT(controller->speed, 0.5f);
    // From 60 km/h, about 16.7 m/s, stopping within 12 m takes a mean deceleration of roughly 11.6
    // m/s², so this bound demands hard braking.
    EXPECT_LT(position().z - braking_at, 12.0f);
    EXPECT_GT(car->transform().up().y, 0.99f);
}

TEST_F(VehicleTest, ReverseGearDrivesBackwardsSlowly) {
    controller->start_engine();
    controller->shift_reverse();
    EXPECT_TRUE(controller->in_reverse());
    EXPECT_EQ(controller->direction(), -1);
    app.driving_keys().gas = true;
    seconds(6.0f);
    EXPECT_LT(position().z, -5.0f);
    // The speed reads positive although the car moves towards -Z; the sense of travel comes from
    // direction(), not from the sign of the speed.
    EXPECT_NEAR(controller->speed, 20.0f, 2.0f);
    controller->shift_forward();
    EXPECT_EQ(controller->direction(), 1);
}

TEST_F(VehicleTest, ZeroingTheSpeedStopsTheCar) {
    controller->start_engine();
    app.driving_keys().gas = true;
    seconds(3.0f);
    app.driving_keys().gas = false;
    // The input is cleared through the setter and in the field as well, so no gas is left to drive
    // the car on when the speed is zeroed.
    controller->set_gas_input(0.0f);
    controller->gas_input = 0.0f;
    controller->speed = 0.0f;
    // One thirtieth of a second is too short for the car to roll to a stop, so the body's velocity
    // must have followed the speed written from outside.
    seconds(1.0f / 30.0f);
    EXPECT_LT(glm::length(body().velocity()), 0.3f);
}

TEST_F(VehicleTest, TurnsTightlyAndNeverTipsOver) {
    controller->start_engine();
    app.driving_keys().gas = true;
    seconds(6.0f);  // near top speed, then full lock
    app.driving_keys().right = true;
    // Keeps the worst tilt over the six seconds, since a car that leaned far over and came back
    // would pass a check made only at the end. An up.y of 0.9 is a lean of about 26 degrees.
    float lowest_up = 1.0f;
    for (int i = 0; i < 60; ++i) {
        seconds(0.1f);
        lowest_up = std::min(lowest_up, car->transform().up().y);
    }
    EXPECT_GT(lowest_up, 0.9f);

    // From rest at full lock: the circle it drives is a car-park one.
    app.driving_keys().gas = false;
    app.driving_keys().brake = true;
    seconds(3.0f);
    app.driving_keys().brake = false;
    // The bounds start inside out, so the first sample sets both of them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    app.driving_keys().gas = true;
    seconds(1.0f);
    // The cap keeps the car at parking speed. Ten seconds at 15 km/h is about 42 m, nearly once
    // round a 14 m circle (44 m), so the box round the path is about as wide as the circle.
    controller->max_speed = 15.0f;
    for (int i = 0; i < 100; ++i) {
        seconds(0.1f);
        const glm::vec2 p(position().x, position().z);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 span = hi - lo;
    EXPECT_LT(std::max(span.x, span.y), 14.0f);  // turning circle diameter
    EXPECT_GT(car->transform().up().y, 0.9f);
}

// The chain under test runs from the Button's pressed flag through the HoldControl on the same
// object and the gas slot to the controller. No driving key is touched.
TEST_F(VehicleTest, OnScreenPedalFromTheSlotDrives) {
    SceneObject& controls = scene.create_object("controls");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    SceneObject& pedal = scene.create_object("gas", &controls);
    auto& button = pedal.add_component<engine::Button>();
    pedal.add_component<engine::HoldControl>();
    buttons.slots.gas = &pedal;
    controller->start_engine();
    button.pressed = true;
    seconds(1.0f);
    EXPECT_GT(position().z, 1.0f);
    EXPECT_EQ(controller->gas_input, 1.0f);

    buttons.set_enabled(false);  // switched off with the dashboard: no touch input
    // The button is still pressed here, so the gas can fall to zero only because the slots are no
    // longer read.
    seconds(0.1f);
    EXPECT_EQ(controller->gas_input, 0.0f);
}

TEST_F(VehicleTest, GearControlIsTheGearAndKeysShiftThroughIt) {
    SceneObject& controls = scene.create_object("controls");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    SceneObject& gear = engine::build_gear_control(scene, &controls);
    buttons.slots.gear = &gear;
    // The lines below pick children by index, up to 11, so the order in which build_gear_control
    // creates them matters. A wrong count ends the test before any of them is dereferenced.
    ASSERT_EQ(gear.child_count(), 12u);
    EXPECT_FALSE(controller->in_reverse());

    ASSERT_TRUE(gear.child(9)->get_component<engine::Button>()->click());
    // No step runs between the click and this check: a tap shifts at once, whereas a key is
    // noticed during a step.
    EXPECT_EQ(controller->direction(), -1);
    EXPECT_TRUE(gear.child(8)->active_self());
    EXPECT_FALSE(gear.child(9)->active_self());
    EXPECT_TRUE(gear.child(7)->get_component<engine::RawImage>()->enabled());
    EXPECT_EQ(gear.child(3)->get_component<engine::Image>()->fill_amount, 0.0f);
    EXPECT_EQ(gear.child(4)->get_component<engine::Image>()->fill_amount, 1.0f);

    // The game's reset puts the lever back: forward gear.
    gear.child(6)->get_component<engine::ScrollBar>()->set_value(0.0f);
    EXPECT_EQ(controller->direction(), 1);

    app.driving_keys().reverse = true;
    seconds(0.05f);
    EXPECT_EQ(controller->direction(), -1);
    // The key also moves the lever, whose value is 1 in reverse and 0 in forward gear, so the two
    // cannot disagree.
    EXPECT_EQ(gear.child(6)->get_component<engine::ScrollBar>()->value, 1.0f);
    seconds(0.05f);  // held: one press, one shift
    EXPECT_EQ(controller->direction(), -1);
    app.driving_keys().reverse = false;
    // A step with the key up is needed for the next press to count as a new one. That second press
    // shifts back to forward, as the one key toggles the gear.
    seconds(0.05f);
    app.driving_keys().reverse = true;
    seconds(0.05f);
    EXPECT_EQ(controller->direction(), 1);
    EXPECT_TRUE(gear.child(9)->active_self());
    EXPECT_TRUE(gear.child(10)->active_self());
    EXPECT_FALSE(gear.child(11)->active_self());
}

// A lever dragged down past its middle is reverse, with the look of a tapped one; back up,
// forward again.
TEST_F(VehicleTest, DraggedGearLeverShiftsAndItsLookFollows) {
    SceneObject& controls = scene.create_object("controls");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    SceneObject& gear = engine::build_gear_control(scene, &controls);
    buttons.slots.gear = &gear;
    auto* lever = gear.child(6)->get_component<engine::ScrollBar>();
    // The values lie on both sides of the middle: 0.4 stays forward, 0.7 is reverse, and 0.2 is
    // forward again.
    lever->set_value(0.4f);
    seconds(0.05f);
    EXPECT_EQ(controller->direction(), 1);
    EXPECT_TRUE(gear.child(9)->active_self());
    lever->set_value(0.7f);
    seconds(0.05f);
    EXPECT_EQ(controller->direction(), -1);
    EXPECT_TRUE(gear.child(8)->active_self());
    EXPECT_FALSE(gear.child(9)->active_self());
    EXPECT_EQ(gear.child(4)->get_component<engine::Image>()->fill_amount, 1.0f);
    lever->set_value(0.2f);
    seconds(0.05f);
    EXPECT_EQ(controller->direction(), 1);
    EXPECT_TRUE(gear.child(9)->active_self());
    // The two fills trade places with the gear: child 3 is full in forward gear, child 4 in
    // reverse.
    EXPECT_EQ(gear.child(3)->get_component<engine::Image>()->fill_amount, 1.0f);
}

// The hints name the controls last used, and each goes once it has been followed.
TEST_F(VehicleTest, GearHintsSpeakOfTheControlsInUseAndGoOnceFollowed) {
    SceneObject& controls = scene.create_object("controls");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    SceneObject& gear = engine::build_gear_control(scene, &controls);
    buttons.slots.gear = &gear;
    SceneObject& drive = *gear.child(10);
    SceneObject& reverse = *gear.child(11);
    const auto text = [](SceneObject& o) { return o.get_component<engine::TextLabel>()->text; };
    struct Case {
        engine::InputDevice device;
        const char* drive;
        const char* reverse;
    };
    // The player's own keys, as the key bindings name them.
    app.driving_keys().gas_key = "I";
    // Letters unlike the usual driving keys show that the hint takes its text from the bindings.
    // They appear in the keys wording only; the mouse and touch hints name the on-screen controls.
    app.driving_keys().reverse_key = "K";
    for (const Case& c :
         {Case{engine::InputDevice::keys, "Hold I or Up to drive", "Tap K to back up"},
          Case{engine::InputDevice::mouse, "Hold GAS to drive", "Click the arrow to back up"},
          Case{engine::InputDevice::touch, "Hold GAS to drive", "Tap the arrow to back up"}}) {
        app.driving_keys().device = c.device;
        seconds(0.05f);
        EXPECT_EQ(text(drive), c.drive);
        EXPECT_EQ(text(reverse), c.reverse);
    }
    // Changing the device rewrites the text but does not count as following the hint, so it is
    // still shown.
    EXPECT_TRUE(drive.active_self());
    controller->start_engine();
    app.driving_keys().gas_level = 1.0f;
    seconds(1.0f);
    // Passing this threshold is what puts the drive hint away, so the speed is checked first;
    // otherwise a slow car could be mistaken for a hint that fails to hide.
    EXPECT_GT(controller->speed, engine::GearControl::driven_off_speed);
    EXPECT_FALSE(drive.active_self()) << "driven off";
    app.driving_keys().gas_level = 0.0f;

    reverse.set_active(true);  // a tutorial zone asks for it
    seconds(0.05f);
    // Showing the hint is not undone by the next step while the car is in forward gear; it goes
    // after the shift below.
    EXPECT_TRUE(reverse.active_self());
    ASSERT_TRUE(gear.child(9)->get_component<engine::Button>()->click());
    seconds(0.05f);
    EXPECT_FALSE(reverse.active_self()) << "reverse put in";
}

TEST_F(VehicleTest, IdleSoundPlaysWithTheEngineAndStaysSilencedWhileFrozen) {
    engine::AudioSource* idle = controller->idle_engine_sound;
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->is_playing());
    controller->start_engine();
    seconds(0.1f);
    EXPECT_TRUE(idle->is_playing());
    EXPECT_GT(idle->volume, 0.0f);

    // Volume and pitch are set from outside, as a pause would do, and the body is then made
    // kinematic. For the next half second the controller must not write its own values over them,
    // though the engine is still on.
    idle->set_volume(0.0f);  // the pause
    idle->set_pitch(0.0f);
    body().set_kinematic(true);
    seconds(0.5f);
    EXPECT_EQ(idle->volume, 0.0f);
    EXPECT_EQ(idle->pitch, 0.0f);

    body().set_kinematic(false);
    // Brings the volume back by itself, with no step in between; unfreezing the body alone is not
    // what is checked here.
    controller->setup_sounds();
    EXPECT_GT(idle->volume, 0.0f);
    controller->stop_engine();
    EXPECT_FALSE(idle->is_playing());
}

TEST_F(VehicleTest, ReversingSoundIsSilencedInForwardGearOnlyDuringGameplay) {
    SceneObject& beeper = scene.create_object("Audio Source Reverse");
    auto& beep = beeper.add_component<engine::AudioSource>();
    controller->reversing_sound = &beep;
    bool gameplay = false;
    // The controller keeps a pointer to this local flag, so changing the variable later is enough
    // to switch the behaviour.
    VehicleController::gameplay_sound = &gameplay;

    controller->shift_reverse();
    seconds(0.05f);
    EXPECT_TRUE(beep.is_playing());
    controller->shift_forward();
    seconds(0.05f);
    EXPECT_TRUE(beep.is_playing());  // not in gameplay: left alone
    gameplay = true;
    seconds(0.05f);
    EXPECT_FALSE(beep.is_playing());
    EXPECT_EQ(beep.volume, 0.0f);
    EXPECT_EQ(beep.pitch, 0.0f);
    // The pointer is static and outlives the test, while the flag does not. Without this reset,
    // later tests would read through a dangling pointer.
    VehicleController::gameplay_sound = nullptr;
}

TEST_F(VehicleTest, ControlModesChooseTheSteeringInput) {
    auto& settings = engine::VehicleSettings::instance();
    settings.set_control_mode(7);
    // A mode outside the known range falls back to 0 instead of being stored.
    EXPECT_EQ(settings.control_mode, 0);
    settings.set_control_mode(1);
    controller->start_engine();
    // The axis stays at 1 for the rest of the test, so the changes in steer_input below come from
    // the mode alone.
    app.driving_keys().steer_axis = 1.0f;  // tilted right
    seconds(0.1f);
    EXPECT_EQ(controller->steer_input, 1.0f);
    settings.set_control_mode(0);
    seconds(0.1f);
    EXPECT_EQ(controller->steer_input, 0.0f);
    // On a desktop the tilt is the mouse, which the joystick mode must not follow.
    settings.set_control_mode(3);
    seconds(0.1f);
    EXPECT_EQ(controller->steer_input, 0.0f);
}

TEST_F(VehicleTest, CurrentInstanceFollowsTheCarShown) {
    SceneObject& other = scene.create_object("other");
    other.set_active(false);
    VehicleController& second = VehicleController::equip(other);
    // Equipping an inactive object does not make it the current car; it takes over once it is
    // shown and the first one is hidden.
    EXPECT_EQ(VehicleController::current, controller);
    car->set_active(false);
    other.set_active(true);
    EXPECT_EQ(VehicleController::current, &second);
    scene.destroy(other);
    seconds(0.05f);
    // The first car still exists but is inactive, so it is not taken up again when the current one
    // is destroyed.
    EXPECT_EQ(VehicleController::current, nullptr);
}

TEST_F(VehicleTest, DashboardShowsTheCarUntilSwitchedOff) {
    SceneObject& controls = scene.create_object("controls");
    auto& inputs = controls.add_component<engine::DashboardInputs>();
    auto& display = controls.add_component<engine::DashboardDisplay>();
    SceneObject& labels = scene.create_object("labels", &controls);
    display.speed_text = &labels.add_component<engine::TextLabel>();
    display.gear_text = &scene.create_object("gear", &controls).add_component<engine::TextLabel>();
    seconds(0.1f);
    // Before the engine is started the display reads "N"; with the engine running in forward gear
    // it reads "D".
    EXPECT_EQ(display.gear_text->text, "N");
    controller->start_engine();
    app.driving_keys().gas = true;
    seconds(3.0f);
    EXPECT_EQ(display.gear_text->text, "D");
    // The label holds the speed rounded to a whole number, so the expected text is built from the
    // same input in the same way.
    EXPECT_EQ(display.speed_text->text, std::to_string(static_cast<int>(std::lround(inputs.kmh))));
    EXPECT_GT(inputs.kmh, 20.0f);
    EXPECT_GT(inputs.rpm, 800.0f);

    // The gas is still held, so the car drives on while the label must keep its last text.
    inputs.set_enabled(false);
    display.set_enabled(false);
    const std::string shown = display.speed_text->text;
    seconds(1.0f);
    EXPECT_EQ(display.speed_text->text, shown);
}

TEST_F(VehicleTest, EachControlModeShowsOnlyItsSteeringControls) {
    SceneObject& controls = scene.create_object("controls");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    SceneObject& left = scene.create_object("left", &controls);
    // Held is set directly, without a Button, and is not cleared later, so the hidden left control
    // is still held when the wheel takes over.
    left.add_component<engine::HoldControl>().held = true;
    SceneObject& wheel = scene.create_object("wheel", &controls);
    auto& wheel_control = wheel.add_component<engine::SteeringWheelControl>();
    buttons.slots.steer_left = &left;
    buttons.slots.steering_wheel = &wheel;
    auto& settings = engine::VehicleSettings::instance();

    settings.set_control_mode(engine::VehicleSettings::buttons);
    wheel.set_active(false);  // the layout layer shows what the mode needs
    seconds(0.1f);
    EXPECT_TRUE(left.active_self());
    EXPECT_EQ(controller->steer_input, -1.0f);

    settings.set_control_mode(engine::VehicleSettings::steering_wheel);
    wheel.set_active(true);
    // 135 degrees gives an input of 0.5, which puts full lock at 270. The held left button adds
    // nothing, or the result would differ from 0.5.
    wheel_control.turn_to(135.0f);
    seconds(0.1f);
    EXPECT_FALSE(left.active_self());
    EXPECT_FLOAT_EQ(controller->steer_input, 0.5f);
    wheel_control.release();
    seconds(1.0f);
    // Once released, the wheel turns back by itself and must rest at exactly zero within the
    // second.
    EXPECT_EQ(wheel_control.angle(), 0.0f);

    settings.set_control_mode(engine::VehicleSettings::tilt);
    seconds(0.1f);
    EXPECT_FALSE(wheel.active_self());
}

}  // namespace
