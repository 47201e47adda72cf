/*
 * Builds the on-screen driving controls twice, once for each hand, together with the one dashboard
 * they share. Each pass of the loop creates steering arrows, a wheel, pedals, a gear control and
 * an undrawn dashboard template, then stores them in the matching fields of DrivingControls. After
 * the loop the right hand's set fills the initial button slots and the left hand's gear is hidden.
 * The game manager must already be set in parts, because the gears are handed to it at the end.
 */
#include <string>

#include "driving/tags.hpp"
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
#include "presentation/settings/driving_controls.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

// A button with a HoldControl added and no click handler passed.
SceneObject& hold_button(UiBuilder& ui, SceneObject& parent, const std::string& name,
                         const UiPlace& place, const std::string& caption, glm::vec4 color) {
    SceneObject& b = ui.button(parent, name, place, caption, color);
    b.add_component<engine::HoldControl>();
    return b;
}

}  // namespace

// Both hands' sets; the layout layer shows one of them and fills the live slots from it.
void build_driving_controls(GameSceneParts& parts, SceneObject& hud) {
    UiBuilder& ui = parts.ui;
    SceneObject& controls = ui.group(hud, "DrivingControls", UiPlace::fill());
    controls.set_tag(tags::game_controller);
    // Both components sit on the same object, and the layout needs the pointer to the buttons to
    // reach their slots.
    auto& buttons = controls.add_component<engine::OnScreenButtons>();
    auto& layout = controls.add_component<DrivingControls>();
    layout.controls = &buttons;
    parts.driving_controls = &layout;

    // The right hand's set; the left hand's mirrors it.
    for (const bool left : {false, true}) {
        // The suffix keeps object names apart: "Gas" for the right hand's set, "GasLeft" for the
        // other.
        const std::string hand = left ? "Left" : "";
        const glm::vec2 steer_side = left ? bottom_right : bottom_left;
        const glm::vec2 pedal_side = left ? bottom_left : bottom_right;
        const float in = left ? -1.0f : 1.0f;  // towards the middle, from the steering side
        // The arrows swap distances instead of mirroring, so "<" stays left of ">" in both sets.
        // In the left hand's set it stands 410 in from the right edge and ">" stands 160 in.
        SceneObject& steer_left = hold_button(
            ui, controls, "SteerLeft" + hand,
            UiPlace::at(steer_side, {in * (left ? 410 : 160), 170}, {210, 210}), "<", colors::dim);
        SceneObject& steer_right = hold_button(
            ui, controls, "SteerRight" + hand,
            UiPlace::at(steer_side, {in * (left ? 160 : 410), 170}, {210, 210}), ">", colors::dim);
        // The wheel covers the same area as the arrows, centred 290 from the side against their
        // 160 and 410, so the two would overlap if shown together.
        SceneObject& wheel = ui.panel(controls, "SteeringWheel" + hand,
                                      UiPlace::at(steer_side, {in * 290, 250}, {400, 400}),
                                      colors::dim, "steering_wheel");
        wheel.add_component<engine::SteeringWheelControl>();
        // The pedals are anchored at the opposite corner, hence the minus sign. They do mirror:
        // gas is the outer one, 170 from its edge, and brake the inner one at 430, in both sets.
        SceneObject& brake = hold_button(ui, controls, "Brake" + hand,
                                         UiPlace::at(pedal_side, {-in * 430, 150}, {200, 220}),
                                         "BRAKE", colors::danger);
        SceneObject& gas =
            hold_button(ui, controls, "Gas" + hand,
                        UiPlace::at(pedal_side, {-in * 170, 180}, {200, 300}), "GAS", colors::good);
        // The child numbers used below (7, 10 and 11) depend on the order in which
        // build_gear_control adds its children, so a change there has to be followed here.
        SceneObject& gear = engine::build_gear_control(parts.scene, &controls);
        gear.set_name("Gear" + hand);
        if (auto* rt = gear.get_component<engine::RectTransform>()) {
            rt->place(pedal_side, {-in * 680, 220}, {200, 360});
            // Upright, the bottom row has no room for it: it stands over the steering.
            rt->upright.emplace().place(steer_side, {in * 160, 480}, {200, 360});
        }
        // The gear's hints stand over this hand's pedals, clear of the car and the road;
        // upright, between the steering and the pedals.
        for (const std::size_t hint : {std::size_t{10}, std::size_t{11}}) {
            if (auto* rt = gear.child(hint)->get_component<engine::RectTransform>()) {
                rt->anchored_position = {in * 380, 200};
                // The upright placement starts from the normal one, so anchors and size carry over
                // and just the position differs.
                rt->upright = *rt;
                rt->upright->anchored_position = {in * 380, -40};
            }
        }
        // The mirror high over the road, as a real one is, clear of the car and the readouts.
        if (auto* rt = gear.child(7)->get_component<engine::RectTransform>()) {
            // Here the normal placement is left as built; the copy is moved for upright windows
            // alone.
            rt->upright = *rt;
            rt->upright->anchored_position = {in * 380, 820};
        }
        // Where this hand's dashboard and its three parts stand, under the level's name at the
        // top, where the car and the road just ahead never are; never drawn.
        SceneObject& dash_template = ui.group(controls, "DashboardTemplate" + hand,
                                              UiPlace::at(top, {in * -60, -200}, {420, 150}));
        UiBuilder::upright(dash_template, UiPlace::at(top, {0, -230}, {420, 150}));
        // These three places repeat those of Speed, Gear and Revs in the real dashboard below;
        // change both together, or the parts shift when the template is applied.
        ui.group(dash_template, "Speed", UiPlace::at({0.35f, 0.55f}, {0, 0}, {240, 90}));
        ui.group(dash_template, "Gear", UiPlace::at({0.85f, 0.55f}, {0, 0}, {90, 90}));
        ui.group(dash_template, "Revs", UiPlace::at(bottom, {0, 18}, {380, 22}));
        // The "left" and "right" at the front of a field name mean the hand, and the later one the
        // steering direction: lefthandrightbutton steers right in the left hand's set.
        if (left) {
            layout.lefthandleftbutton = &steer_left;
            layout.lefthandrightbutton = &steer_right;
            layout.lefthandsteeringwheel = &wheel;
            layout.lefthandbrakebutton = &brake;
            layout.lefthandgasbutton = &gas;
            layout.lefthandgearButton = &gear;
            layout.lefthanddashboard = &dash_template;
        } else {
            layout.righthandleftbutton = &steer_left;
            layout.righthandrightbutton = &steer_right;
            layout.righthandsteeringwheel = &wheel;
            layout.righthandbrakebutton = &brake;
            layout.righthandgasbutton = &gas;
            layout.righthandgearButton = &gear;
            layout.righthanddashboard = &dash_template;
        }
    }
    // The order is gas, brake, left, right, wheel, gear. The loop has to run first, since these
    // pointers are null or unset until then.
    buttons.slots = {layout.righthandgasbutton,     layout.righthandbrakebutton,
                     layout.righthandleftbutton,    layout.righthandrightbutton,
                     layout.righthandsteeringwheel, layout.righthandgearButton};

    // Starts at the right hand's template position, x = -60; the left hand's template stands at
    // +60.
    SceneObject& dash =
        ui.panel(controls, "Dashboard", UiPlace::at(top, {-60, -200}, {420, 150}), colors::dialog);
    UiBuilder::upright(dash, UiPlace::at(top, {0, -230}, {420, 150}));
    auto& display = controls.add_component<engine::DashboardDisplay>();
    // The display keeps pointers to these labels and to the gauge image, so they must not be
    // destroyed while it is in use.
    display.speed_text = &ui.label(dash, "Speed", UiPlace::at({0.35f, 0.55f}, {0, 0}, {240, 90}),
                                   "0", 72, colors::text, true);
    display.gear_text = &ui.label(dash, "Gear", UiPlace::at({0.85f, 0.55f}, {0, 0}, {90, 90}), "N",
                                  60, colors::gold, true);
    display.rpm_gauge =
        ui.bar(dash, "Revs", UiPlace::at(bottom, {0, 18}, {380, 22}), colors::primary)
            .get_component<engine::Image>();
    layout.originaldashboard = &dash;
    controls.add_component<engine::DashboardInputs>();
    layout.lefthandgearButton->set_active(false);
    // The right hand's gear comes first, at index 0, and the left hand's second.
    parts.gm->newgear = {layout.righthandgearButton, layout.lefthandgearButton};
}

}  // namespace game_scene
