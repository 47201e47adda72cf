/*
 * Lays out the on-screen driving controls for the chosen hand and control mode. function fills the
 * live slots from one hand's set, shows that set, hides the other and copies the dashboard layout;
 * on_start runs it first to record both brakes, because on_update then places the live brake every
 * frame. Handtoggle::ischeck asks for another run of function, and analyticsnew asks for a single
 * event naming the mode. With a controller type other than mobile, the controls are hidden and the
 * component disables itself.
 */
#include "presentation/settings/driving_controls.hpp"

#include <string>
#include <utility>

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

engine::RectTransform* rect(engine::SceneObject* o) {
    return panel::component<engine::RectTransform>(o);
}

// Returns a copy of the values, so moving the control later does not change a recorded spot. An
// object without a rect gives the default Spot: centred anchors, no offset, no upright place.
DrivingControls::Spot spot_of(engine::SceneObject* o) {
    DrivingControls::Spot s;
    if (auto* r = rect(o)) {
        s = {r->anchor_min, r->anchor_max, r->anchored_position};
        if (r->upright) {
            // One anchor is enough here: the upright place is treated as a point, and move_to
            // writes it to both corners.
            s.upright_anchor = r->upright->anchor_min;
            s.upright_position = r->upright->anchored_position;
            s.has_upright = true;
        }
    }
    return s;
}

// Changes the anchors and the offset but not the size, so a brake put in a steer button's place
// keeps its own size.
void move_to(engine::SceneObject* o, const DrivingControls::Spot& s) {
    if (auto* r = rect(o)) {
        r->anchor_min = s.anchor_min;
        r->anchor_max = s.anchor_max;
        r->anchored_position = s.anchored_position;
        // Needs an upright place on both sides; otherwise the one the control has is left alone.
        if (r->upright && s.has_upright) {
            r->upright->anchor_min = r->upright->anchor_max = s.upright_anchor;
            r->upright->anchored_position = s.upright_position;
        }
    }
}

// Unlike move_to, this also takes the size and the whole upright member, so a template without one
// clears the target's.
void copy_layout(engine::SceneObject* from, engine::SceneObject* to) {
    auto* a = rect(from);
    auto* b = rect(to);
    if (!a || !b) return;
    b->anchor_min = a->anchor_min;
    b->anchor_max = a->anchor_max;
    b->anchored_position = a->anchored_position;
    b->size_delta = a->size_delta;
    b->upright = a->upright;
}

engine::VehicleSettings& settings() {
    return engine::VehicleSettings::instance();
}

}  // namespace

// Both lists fill Hand by position and must follow the order of its fields. The members share one
// type, so two swapped entries would still compile and would swap two controls.
DrivingControls::Hand DrivingControls::hand(bool left) const {
    if (left) {
        return {
            WIRED(lefthandgasbutton),     WIRED(lefthandbrakebutton),   WIRED(lefthandleftbutton),
            WIRED(lefthandrightbutton),   WIRED(lefthandsteeringwheel), WIRED(lefthandgearButton),
            WIRED(lefthandoptionsbutton), WIRED(lefthandpausebutton),   WIRED(lefthandmusicchange),
            WIRED(lefthandmap),           WIRED(lefthanddashboard)};
    }
    return {
        WIRED(righthandgasbutton),     WIRED(righthandbrakebutton),   WIRED(righthandleftbutton),
        WIRED(righthandrightbutton),   WIRED(righthandsteeringwheel), WIRED(righthandgearButton),
        WIRED(righthandoptionsbutton), WIRED(righthandpausebutton),   WIRED(righthandmusicchange),
        WIRED(righthandmap),           WIRED(righthanddashboard)};
}

bool DrivingControls::left_handed() {
    // "Righthanded" 1 selects the left hand: the key's name reads the other way.
    return prefs().get(keys::Righthanded) == 1;
}

void DrivingControls::on_create() {
    newinstance = this;
}

void DrivingControls::on_enable() {
    // The run before the first frame is the one that records the brakes.
    if (started_layout_) function();
}

void DrivingControls::on_start() {
    newinstance = this;
    // Must come before the first on_update, which moves the brake: in tilt mode, a later recording
    // would take the steer button's place for the brake's own.
    function(true);
    started_layout_ = true;
}

void DrivingControls::function(bool first) {
    const Hand side = hand(left_handed());
    const Hand other = hand(!left_handed());
    const int mode = settings().control_mode;
    if (WIRED(controls)) {
        // The order is gas, brake, left, right, wheel, gear. on_update finds the live brake
        // through these slots, so it follows the hand chosen here.
        controls->slots = {side.gas, side.brake, side.left, side.right, side.wheel, side.gear};
    }
    // Steer buttons and wheel depend on the mode as well as the hand: in tilt and joystick modes
    // neither is shown.
    panel::show(side.left, mode == engine::VehicleSettings::buttons);
    panel::show(side.right, mode == engine::VehicleSettings::buttons);
    panel::show(side.wheel, mode == engine::VehicleSettings::steering_wheel);
    for (engine::SceneObject* o :
         {side.gas, side.brake, side.gear, side.options, side.pause, side.music, side.map}) {
        panel::show(o);
    }
    for (engine::SceneObject* o :
         {other.gas, other.brake, other.left, other.right, other.wheel, other.gear, other.options,
          other.pause, other.music, other.map}) {
        panel::hide(o);
    }
    copy_layout(side.dashboard, WIRED(originaldashboard));
    // The first three children are paired by index, so both templates must keep them in the same
    // order as the original dashboard.
    for (std::size_t i = 0; i < 3; ++i) {
        if (side.dashboard && originaldashboard) {
            copy_layout(side.dashboard->child(i), originaldashboard->child(i));
        }
    }
    if (settings().controller_type == engine::VehicleSettings::mobile) {
        // The recording run leaves ischeck as it is, so a request raised before the start is still
        // served by on_update. Later runs lower it, which stops on_update from laying everything
        // out again each frame.
        if (first) {
            rhpos = spot_of(WIRED(righthandbrakebutton));
            lhpos = spot_of(WIRED(lefthandbrakebutton));
        } else {
            Handtoggle::ischeck = false;
        }
        return;
    }
    if (WIRED(controls)) controls->set_controls_visible(false);
    // When function was called from on_update, the rest of that pass still runs after this.
    set_enabled(false);
}

void DrivingControls::on_update() {
    if (Handtoggle::ischeck) {
        engine::log().trace("Update");
        function();
    }
    // Read after function, so a change of hand in this frame already places the new hand's brake.
    engine::SceneObject* brake = WIRED(controls) ? controls->slots.brake : nullptr;
    const char* event = nullptr;
    switch (settings().control_mode) {
        case engine::VehicleSettings::buttons:
            // Written on every pass rather than only on a change, so the brake returns to its
            // recorded spot when the mode goes from tilt back to buttons.
            move_to(brake, left_handed() ? lhpos : rhpos);
            event = "On_Buttons_Controller";
            break;
        case engine::VehicleSettings::tilt:
            engine::log().trace("ControllerTilt");
            // No steer buttons in tilt: the brake takes the free thumb's place.
            move_to(brake, left_handed() ? spot_of(WIRED(lefthandrightbutton))
                                         : spot_of(WIRED(righthandleftbutton)));
            event = "On_Accelerometer_Controller";
            break;
        case engine::VehicleSettings::steering_wheel:
            move_to(brake, left_handed() ? lhpos : rhpos);
            event = "On_Streeing_Wheel_Controller";
            break;
        // Takes joystick mode and any value that has no case above.
        default:
            event = "On_Joystick_Controller";
            break;
    }
    // The event is chosen on every pass but sent only on request; lowering the flag makes one
    // request log once.
    if (analyticsnew) {
        CustomAnalytics::logDesignEvent(event);
        analyticsnew = false;
    }
}

void DrivingControls::SetMobileController(int index) {
    // Relies on buttons and joystick being the lowest and highest mode values. An index outside
    // them changes nothing and asks for no new layout.
    if (index < engine::VehicleSettings::buttons || index > engine::VehicleSettings::joystick)
        return;
    settings().set_control_mode(index);
    Handtoggle::ischeck = true;
}

// Only leaves a request for on_update, which reads the mode when it sends. Called before or after
// SetMobileController, but ahead of that pass, it reports the new mode.
void DrivingControls::onnnnnnn() {
    analyticsnew = true;
}

void DrivingControls::describe(engine::TypeInfo& t) {
    for (const auto& [name, member] : {
             // The first entry spells out std::pair so that the list's type can be deduced; the
             // bare braces after it rely on that.
             std::pair{"lefthandgasbutton", &DrivingControls::lefthandgasbutton},
             {"lefthandbrakebutton", &DrivingControls::lefthandbrakebutton},
             {"lefthandleftbutton", &DrivingControls::lefthandleftbutton},
             {"lefthandrightbutton", &DrivingControls::lefthandrightbutton},
             {"lefthandsteeringwheel", &DrivingControls::lefthandsteeringwheel},
             {"lefthandgearButton", &DrivingControls::lefthandgearButton},
             {"lefthandoptionsbutton", &DrivingControls::lefthandoptionsbutton},
             {"lefthandpausebutton", &DrivingControls::lefthandpausebutton},
             {"lefthandmusicchange", &DrivingControls::lefthandmusicchange},
             {"lefthandmap", &DrivingControls::lefthandmap},
             {"lefthanddashboard", &DrivingControls::lefthanddashboard},
             {"righthandgasbutton", &DrivingControls::righthandgasbutton},
             {"righthandbrakebutton", &DrivingControls::righthandbrakebutton},
             {"righthandleftbutton", &DrivingControls::righthandleftbutton},
             {"righthandrightbutton", &DrivingControls::righthandrightbutton},
             {"righthandsteeringwheel", &DrivingControls::righthandsteeringwheel},
             {"righthandgearButton", &DrivingControls::righthandgearButton},
             {"righthandoptionsbutton", &DrivingControls::righthandoptionsbutton},
             {"righthandpausebutton", &DrivingControls::righthandpausebutton},
             {"righthandmusicchange", &DrivingControls::righthandmusicchange},
             {"righthandmap", &DrivingControls::righthandmap},
             {"righthanddashboard", &DrivingControls::righthanddashboard},
         }) {
        t.field(name, member);
    }
    t.field("originaldashboard", &DrivingControls::originaldashboard);
    t.field("controls", &DrivingControls::controls);
    t.method("SetMobileController", &DrivingControls::SetMobileController);
    t.method("onnnnnnn", &DrivingControls::onnnnnnn);
}
