/*
 * Puts a vehicle into its start-of-attempt state each time the component is enabled, then tracks
 * its pose every frame and, once a failure is flagged, runs the obstacle's blink. The flags
 * is_fail and timer link the two: on_enable clears them and on_update acts on them. The helpers
 * for gas, speed, lights and engine go through controller() and do nothing when there is no
 * controller.
 */
#include "driving/failure.hpp"

#include <string>

#include "driving/tags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "services/loading/loadingscreen.hpp"

namespace {

constexpr double blink_period = 0.5;  // own material shows again after this long

}  // namespace

Gamemng* Failure::manager() const {
    // The manager's own instance comes first, then the wired gm itself, and Gamemng::newinstance
    // only when nothing was wired.
    if (gm && gm->instance) return gm->instance;
    return gm ? gm : Gamemng::newinstance;
}

void Failure::on_enable() {
    // The vehicle enabled last becomes the one found through newinstance, which matters because
    // each car carries its own Failure.
    newinstance = this;

    prefs().set(keys::nowfail, 0);
    prefs().set(keys::nowrevive, 0);
    prefs().set(keys::nowsuccess, 0);
    if (WIRED(fpc)) fpc->set_text("");
    prefs().set(keys::collisions, 0);

    added = false;
    timer = 0.0f;
    is_fail = false;
    decided_ = false;
    panel::show(WIRED(alternate_Image), false);
    panel::show(WIRED(newimage), false);

    set_gas(0.0f);
    set_speed_zero();
    lights_off();
    set_kinematic(false);
    set_gas(0.0f);
    set_speed_zero();
    set_controller_enabled(true);
    set_driving_controls(true);

    save_pose();
    pos_save_timer = 0.0f;
    // Old sequences are stopped before the new one starts, so enabling again does not leave two
    // running. In the other order the new sequence would be stopped as well.
    stop_sequences();
    start_sequence(remember_pose_while_disabled());

    // Switches off the revive countdown, so one left from an earlier attempt does not run on into
    // this one.
    if (Gamemng* g = manager()) panel::set_enabled<loadingscreen>(WIRED_IN(g, revivepanel), false);
}

void Failure::on_update() {
    const float dt = engine::game_time().delta_time();
    timer += dt;
    track_pose(dt);

    // Both conditions are needed, since timer also runs while nothing has failed: with is_fail
    // set, 0.48 still waits and 0.51 goes through.
    if (is_fail && timer >= blink_period) {
        restore_obstacle();
        start_sequence(swap());
    }
}

void Failure::play_sound(std::size_t index) {
    const std::vector<engine::AudioSource*>& list = WIRED(sounds);
    // An index past the list or an empty slot plays nothing, so callers need not check which
    // sounds are wired.
    if (index < list.size() && list[index]) list[index]->play();
}

void Failure::deactivate_vehicle() {
    // The object tagged as player is switched off if there is one; otherwise it is this
    // component's own object.
    engine::SceneObject* player = scene().find_by_tag(tags::player);
    (player ? *player : object()).set_active(false);
}

engine::VehicleController* Failure::controller() const {
    // The vehicle's own controller wins over the global current one, which may belong to another
    // car.
    if (auto* own = object().get_component<engine::VehicleController>()) return own;
    return engine::VehicleController::current;
}

engine::SceneObject* Failure::gear_control() const {
    engine::OnScreenButtons* buttons = engine::OnScreenButtons::current;
    return buttons ? buttons->gear_control() : nullptr;
}

bool Failure::vehicle_camera_live() const {
    // Relies on child order: the camera has to sit on the child at index 3. A missing child or
    // camera counts as not live.
    engine::SceneObject* holder = object().child(3);
    engine::Camera* camera = holder ? holder->get_component<engine::Camera>() : nullptr;
    return camera && camera->active_and_enabled();
}

void Failure::set_gas(float value) {
    if (engine::VehicleController* car = controller()) {
        car->set_gas_input(value);
        // The field is written directly as well, so it holds exactly this value whatever the
        // setter made of it.
        car->gas_input = value;
    }
}

void Failure::set_speed_zero() {
    // Only the controller's speed value is reset; the rigid body is not touched here.
    if (engine::VehicleController* car = controller()) car->speed = 0.0f;
}

void Failure::lights_off() {
    if (engine::VehicleController* car = controller()) {
        car->low_beam = false;
        car->high_beam = false;
        car->indicators = engine::VehicleController::Indicators::off;
    }
}

void Failure::stop_engine() {
    if (engine::VehicleController* car = controller()) car->stop_engine();
}

void Failure::set_kinematic(bool kinematic) {
    // A kinematic body is no longer moved by forces or collisions. Unlike the controller helpers,
    // this looks only at the vehicle's own object.
    if (auto* body = object().get_component<engine::RigidBody>()) body->set_kinematic(kinematic);
}

void Failure::set_controller_enabled(bool enabled) {
    if (engine::VehicleController* car = controller()) car->set_enabled(enabled);
}

void Failure::set_driving_controls(bool enabled) {
    // The three dashboard components are expected on this one tagged object; without it the
    // controls stay as they are.
    engine::SceneObject* controls = scene().find_by_tag(tags::game_controller);
    if (!controls) return;
    panel::set_enabled<engine::DashboardDisplay>(controls, enabled);
    panel::set_enabled<engine::OnScreenButtons>(controls, enabled);
    panel::set_enabled<engine::DashboardInputs>(controls, enabled);
}

std::string Failure::hit_reason(const std::string& obstacle_name) {
    const auto starts = [&obstacle_name](const char* prefix) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test. It is case-sensitive: "cone (3)" counts as a cone, while "Cone" falls
        // through to the general message.
        return obstacle_name.rfind(prefix, 0) == 0;
    };
    if (starts("cone")) return "You hit a cone";
    if (starts("barrier")) return "You hit a barrier";
    if (starts("box")) return "You hit a box";
    if (starts("TrafficCar")) return "You hit a car";
    return "You hit an obstacle";
}

void Failure::describe(engine::TypeInfo& t) {
    // The strings are the names that scripts and designer data use, so they have to stay the same
    // even if a C++ member is renamed.
    t.field("alternate_Image", &Failure::alternate_Image);
    t.field("newimage", &Failure::newimage);
    t.field("gm", &Failure::gm);
    t.field("fpc", &Failure::fpc);
    t.field("reasontext", &Failure::reasontext);
    t.field("rewardtext", &Failure::rewardtext);
    t.field("sounds", &Failure::sounds);
    t.field("otherscript", &Failure::otherscript);
    t.method("onfail", &Failure::onfail);
    t.method("onfailnew", &Failure::onfailnew);
    t.method("onsuccess", &Failure::onsuccess);
    t.method("istruefalse", &Failure::istruefalse);
    t.method("offerrevive", &Failure::offerrevive);
    t.method("askforrevive", &Failure::askforrevive);
    t.method("showvideomain", &Failure::showvideomain);
    t.method("onclickrevive", &Failure::onclickrevive);
    t.method("increasetextmain", &Failure::increasetextmain);
    t.method("onclickrevivecones", &Failure::onclickrevivecones);
}
