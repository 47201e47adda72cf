#include <string>

#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/hold_control.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

SceneObject& hold_button(UiBuilder& ui, SceneObject& parent, const std::string& name,
                         const UiPlace& place, const std::string& caption, glm::vec4 color) {
    SceneObject& b = ui.button(parent, name, place, caption, color);
    b.add_component<engine::HoldControl>();
    return b;
}

}  // namespace

// The right-handed set; the control-layout layer moves them for left-handed play.
void build_driving_controls(GameSceneParts& parts, SceneObject& hud) {
    UiBuilder& ui = parts.ui;
    SceneObject& controls = ui.group(hud, "DrivingControls", UiPlace::fill());
    controls.set_tag("GameController");
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    engine::DrivingSlots& slots = buttons.slots;
    slots.steer_left =
        &hold_button(ui, controls, "SteerLeft", UiPlace::at(bottom_left, {160, 170}, {210, 210}),
                     "<", colors::dim);
    slots.steer_right =
        &hold_button(ui, controls, "SteerRight", UiPlace::at(bottom_left, {410, 170}, {210, 210}),
                     ">", colors::dim);
    SceneObject& wheel =
        ui.panel(controls, "SteeringWheel", UiPlace::at(bottom_left, {290, 250}, {400, 400}),
                 colors::dim, "steering_wheel");
    wheel.add_component<engine::SteeringWheelControl>();
    slots.steering_wheel = &wheel;
    slots.brake =
        &hold_button(ui, controls, "Brake", UiPlace::at(bottom_right, {-430, 150}, {200, 220}),
                     "BRAKE", colors::danger);
    slots.gas =
        &hold_button(ui, controls, "Gas", UiPlace::at(bottom_right, {-170, 180}, {200, 300}), "GAS",
                     colors::good);
    SceneObject& gear = engine::build_gear_control(parts.scene, &controls);
    if (auto* rt = gear.get_component<engine::RectTransform>()) {
        rt->place(bottom_right, {-680, 220}, {200, 360});
    }
    slots.gear = &gear;

    SceneObject& dash =
        ui.panel(controls, "Dashboard", UiPlace::at(bottom, {0, 90}, {420, 150}), colors::dialog);
    auto& display = controls.add_component<engine::DashboardDisplay>();
    display.speed_text = &ui.label(dash, "Speed", UiPlace::at({0.35f, 0.55f}, {0, 0}, {240, 90}),
                                   "0", 72, colors::text, true);
    display.gear_text = &ui.label(dash, "Gear", UiPlace::at({0.85f, 0.55f}, {0, 0}, {90, 90}), "N",
                                  60, colors::gold, true);
    display.rpm_gauge =
        ui.bar(dash, "Revs", UiPlace::at(bottom, {0, 18}, {380, 22}), colors::primary)
            .get_component<engine::Image>();
    controls.add_component<engine::DashboardInputs>();
    // The left-handed layout's gear control waits hidden for the layout layer.
    SceneObject& left_gear = engine::build_gear_control(parts.scene, &controls);
    left_gear.set_name("GearLeft");
    if (auto* rt = left_gear.get_component<engine::RectTransform>()) {
        rt->place(bottom_left, {680, 220}, {200, 360});
    }
    left_gear.set_active(false);
    parts.gm->newgear = {&gear, &left_gear};
}

}  // namespace game_scene
