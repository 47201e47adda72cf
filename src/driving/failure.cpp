#include "driving/failure.hpp"

#include <algorithm>
#include <string>

#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loadingscreen.hpp"

namespace {

constexpr double blink_period = 0.5;     // own material shows again after this long
constexpr double blink_own_share = 0.2;  // for this long
constexpr float position_save_period = 1.0f;
constexpr double countdown_fail_delay = 0.03;
// A revive prefers a pose this far, in metres, from the obstacle that was hit.
constexpr float revive_room = 1.0f;
// Finishing one of these levels asks for a rating first, while the player is not rated.
constexpr int first_rating_level = 5;
constexpr int second_rating_level = 8;
// The finish swaps the in-play markers for the finished ones on rows up to this one.
constexpr int last_finish_swap_row = 49;
constexpr int finish_reward = 50;
// The collision help bought with a video forgives this many touches of one attempt.
constexpr int forgiven_touches = 2;

void show_child(engine::SceneObject* parent, std::size_t index, bool shown) {
    if (parent) panel::show(parent->child(index), shown);
}

void stop_reverse_beeper(engine::Scene& scene) {
    if (engine::SceneObject* beeper = scene.find_by_name("Audio Source Reverse")) {
        if (auto* source = beeper->get_component<engine::AudioSource>()) source->stop();
    }
}

}  // namespace

Gamemng* Failure::manager() const {
    if (gm && gm->instance) return gm->instance;
    return gm ? gm : Gamemng::newinstance;
}

void Failure::on_enable() {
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
    stop_sequences();
    start_sequence(remember_pose_while_disabled());

    if (Gamemng* g = manager()) panel::set_enabled<loadingscreen>(WIRED_IN(g, revivepanel), false);
}

void Failure::on_update() {
    const float dt = engine::game_time().delta_time();
    timer += dt;
    track_pose(dt);

    if (is_fail && timer >= blink_period) {
        restore_obstacle();
        start_sequence(swap());
    }
}

void Failure::track_pose(float dt) {
    pos_save_timer += dt;
    if (pos_save_timer > position_save_period && !is_fail) {
        pos_save_timer = 0.0f;
        save_pose();
    }
}

// A resumed pause disables this component for the rest of the attempt; the revive still
// needs the pose of a moment before the crash, so the memory goes on without the frame step.
engine::TimedSequence Failure::remember_pose_while_disabled() {
    for (;;) {
        co_await engine::next_frame();
        if (!enabled()) track_pose(engine::game_time().delta_time());
    }
}

engine::TimedSequence Failure::swap() {
    co_await engine::wait_game_seconds(blink_own_share);
    if (is_fail) {
        show_warning();
    } else {
        restore_obstacle();
    }
    timer = 0.0f;
}

void Failure::on_contact(const engine::Contact& contact) {
    stop_reverse_beeper(scene());
    if (!contact.other || !contact.other->compare_tag(tags::obstacle)) return;
    // The first touch decides the attempt; later touches only count for the collision help,
    // and must not schedule a second result or take the warning colour for the obstacle's own.
    if (decided_) {
        count_collision();
        return;
    }
    if (forgive_contact(contact.other)) return;
    decided_ = true;

    play_sound(0);
    silence_idle_engine();
    is_fail = true;
    count_collision();
    if (WIRED(fpc)) fpc->set_text("Level Failed !!!");

    otherscript = contact.other;
    capture_obstacle();
    if (WIRED(reasontext)) reasontext->set_text(hit_reason(contact.other->name()));

    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);
    if (prefs().get(keys::Vibrate) == 0) engine::app().handset().vibrate();

    set_kinematic(true);
    set_gas(0.0f);
    call_after(result_delay, &Failure::onfail);
}

void Failure::on_trigger_enter(const engine::Contact& contact) {
    if (!contact.other) return;
    if (contact.other->compare_tag(tags::tutorial_zone)) {
        engine::SceneObject* gear = gear_control();
        show_child(gear, 11, true);
        show_child(gear, 10, false);
    }
    if (!contact.other->compare_tag(tags::finish_zone)) return;
    if (decided_) return;
    decided_ = true;

    play_finish_effect();

    const int n = prefs().get(keys::levelnumber);
    if (n >= 0 && n <= last_finish_swap_row) {
        if (engine::SceneObject* root = current_course()) {
            engine::SceneObject* markers = root->child(0);
            engine::SceneObject* in_play = markers ? markers->child(0) : nullptr;
            panel::show(in_play, false);
            show_child(markers, 1, true);
            engine::log().trace("1");
            show_child(in_play, 0, false);
            show_child(in_play, 1, true);
        }
    }

    stop_reverse_beeper(scene());
    play_sound(1);
    silence_idle_engine();
    if (WIRED(fpc)) fpc->set_text("Level Completed !!!");

    set_speed_zero();
    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);

    if (n >= prefs().get(keys::levelsunlocked)) {
        added = true;
        prefs().set(keys::levelsunlocked, saturated_sum(prefs().get(keys::levelsunlocked), 1));
    }

    set_gas(0.0f);
    stop_engine();
    call_after(result_delay, &Failure::onsuccess);
}

void Failure::onfail() {
    engine::SceneObject* gear = gear_control();
    show_child(gear, 10, false);
    show_child(gear, 11, false);
    prefs().set(keys::Collisionsoptionadapted, 0);
    set_collision_texts(" ");
    restore_obstacle();

    CustomAnalytics::logDesignEvent(
        "Level_Failed_" + std::to_string(saturated_sum(prefs().get(keys::levelnumber), 1)));
    prefs().set(keys::nowfail, 1);
    Gamemng* g = manager();
    // The panel says it now; the banner would only show round its edges.
    if (WIRED(fpc)) fpc->set_text("");
    if (g) panel::show(WIRED_IN(g, failedpanel), true);

    set_driving_controls(false);
    lights_off();
    Handtoggle::ischeck = true;
    if (g) {
        panel::set_enabled<Failure>(WIRED_IN(g, managerfailure), false);
        panel::set_enabled<Levelm>(WIRED_IN(g, manager), false);
    }

    is_fail = false;
    restore_obstacle();

    set_kinematic(true);
    set_gas(0.0f);
    deactivate_vehicle();
}

void Failure::onfailnew() {
    set_controller_enabled(false);
    set_kinematic(true);
    if (Gamemng* g = manager()) panel::show(WIRED_IN(g, gameplayui), false);
    if (vehicle_camera_live()) panel::show(WIRED(alternate_Image), true);
    set_gas(0.0f);
    call_after(countdown_fail_delay, &Failure::onfail);
}

void Failure::onsuccess() {
    engine::SceneObject* gear = gear_control();
    show_child(gear, 10, false);
    show_child(gear, 11, false);
    prefs().set(keys::Collisionsoptionadapted, 0);
    set_collision_texts(" ");

    const int n = prefs().get(keys::levelnumber);
    CustomAnalytics::logDesignEvent(n == 0 ? std::string("Level_Completed_1")
                                           : "Level_Completed_" + std::to_string(n));

    Gamemng* g = manager();
    if (WIRED(fpc)) fpc->set_text("");
    if (WIRED(rewardtext)) rewardtext->set_text("+" + std::to_string(finish_reward) + " cones");
    const int rated = prefs().get(keys::israted);
    if ((n == first_rating_level || n == second_rating_level) && rated != 1 && g) {
        panel::show(WIRED_IN(g, ratepanel), true);
        prefs().set(keys::nowsuccess, 1);
        if (rated == 0) {
            for (engine::SceneObject* image : WIRED_IN(g, rateusimages)) panel::show(image, false);
            panel::show(WIRED_IN(g, thankyoubutton), false);
            panel::show(WIRED_IN(g, rateusbutton), false);
        }
    }

    set_driving_controls(false);
    lights_off();
    stop_engine();
    Handtoggle::ischeck = true;

    if (g) {
        if (!WIRED_IN(g, ratepanel) || !g->ratepanel->active_self())
            panel::show(WIRED_IN(g, successpanel), true);
        panel::set_enabled<Failure>(WIRED_IN(g, managerfailure), false);
        panel::set_enabled<Levelm>(WIRED_IN(g, manager), false);
    }

    set_kinematic(true);
    set_gas(0.0f);
    prefs().set(keys::cones, saturated_sum(prefs().get(keys::cones), finish_reward));
    engine::log().diagnostic("SU" + std::to_string(prefs().get(keys::levelnumber)));
    deactivate_vehicle();
}

void Failure::istruefalse() {
    is_fail = false;
    restore_obstacle();
}

void Failure::save_pose() {
    pos = object().transform().position();
    rot = object().transform().euler_angles();
    if (poses_.size() == remembered_poses) poses_.erase(poses_.begin());
    poses_.push_back({pos, rot});
}

void Failure::start_at_spawn() {
    poses_.clear();
    save_pose();
    spawn_ = poses_.back();
    pos_save_timer = 0.0f;
}

bool Failure::pose_clear(const Pose& pose, bool room_from_hit) {
    const auto* body = object().get_component<engine::RigidBody>();
    if (!body) return true;
    const glm::quat rotation = engine::Transform::from_euler(pose.euler);
    auto& world = scene().system<engine::PhysicsWorld>();
    for (engine::SceneObject* near : world.solids_near(*body, pose.position, rotation, 0.0f))
        if (near->active_in_hierarchy() && near->compare_tag(tags::obstacle)) return false;
    if (!room_from_hit || !otherscript) return true;
    const auto near = world.solids_near(*body, pose.position, rotation, revive_room);
    return std::find(near.begin(), near.end(), otherscript.get()) == near.end();
}

bool Failure::choose_revive_pose() {
    // Room to move off from what was hit, if the recent past has it; else any pose that
    // touches nothing; else the spawn point.
    for (const bool room : {true, false}) {
        for (auto it = poses_.rbegin(); it != poses_.rend(); ++it) {
            if (!pose_clear(*it, room)) continue;
            pos = it->position;
            rot = it->euler;
            return true;
        }
    }
    pos = spawn_.position;
    rot = spawn_.euler;
    return pose_clear(spawn_, false);
}

engine::SceneObject* Failure::current_course() const {
    Levelm* lm = Levelm::newinstance;
    if (!lm) return nullptr;
    const int n = prefs().get(keys::levelnumber);
    if (n < 0 || n >= static_cast<int>(lm->Make_Level.size())) return nullptr;
    return lm->Make_Level[static_cast<std::size_t>(n)].CourseRoot;
}

void Failure::play_sound(std::size_t index) {
    const std::vector<engine::AudioSource*>& list = WIRED(sounds);
    if (index < list.size() && list[index]) list[index]->play();
}

void Failure::deactivate_vehicle() {
    engine::SceneObject* player = scene().find_by_tag(tags::player);
    (player ? *player : object()).set_active(false);
}

engine::VehicleController* Failure::controller() const {
    if (auto* own = object().get_component<engine::VehicleController>()) return own;
    return engine::VehicleController::current;
}

engine::SceneObject* Failure::gear_control() const {
    engine::OnScreenButtons* buttons = engine::OnScreenButtons::current;
    return buttons ? buttons->gear_control() : nullptr;
}

bool Failure::vehicle_camera_live() const {
    engine::SceneObject* holder = object().child(3);
    engine::Camera* camera = holder ? holder->get_component<engine::Camera>() : nullptr;
    return camera && camera->active_and_enabled();
}

void Failure::play_finish_effect() {
    if (engine::SceneObject* zone = scene().find_by_name("GreenHexagonZone")) {
        if (auto* effect = zone->get_component<engine::ParticleSystem>()) effect->play();
    }
}

void Failure::silence_idle_engine() {
    engine::VehicleController* current = engine::VehicleController::current;
    if (!current || !current->idle_engine_sound) return;
    current->idle_engine_sound->set_volume(0.0f);
    current->idle_engine_sound->set_pitch(0.0f);
}

void Failure::set_gas(float value) {
    if (engine::VehicleController* car = controller()) {
        car->set_gas_input(value);
        car->gas_input = value;
    }
}

void Failure::set_speed_zero() {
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
    if (auto* body = object().get_component<engine::RigidBody>()) body->set_kinematic(kinematic);
}

void Failure::set_controller_enabled(bool enabled) {
    if (engine::VehicleController* car = controller()) car->set_enabled(enabled);
}

void Failure::count_collision() {
    if (prefs().get(keys::Collisionsoptionadapted) != 1) return;
    const int count = prefs().get(keys::collisions) + 1;
    prefs().set(keys::collisions, count);
    set_collision_texts("Collisions " + std::to_string(count) + "/2");
}

void Failure::set_collision_texts(const std::string& text) {
    if (Gamemng* g = manager()) {
        panel::set_text(WIRED_IN(g, collisiontext1), text);
        panel::set_text(WIRED_IN(g, collisiontext2), text);
    }
}

// The paid collision help: a forgiven touch is counted and blinks like a failing one, but
// the drive goes on.
bool Failure::forgive_contact(engine::SceneObject* obstacle) {
    if (prefs().get(keys::Collisionsoptionadapted) != 1 ||
        prefs().get(keys::collisions) >= forgiven_touches) {
        return false;
    }
    play_sound(0);
    count_collision();
    restore_obstacle();
    otherscript = obstacle;
    capture_obstacle();
    is_fail = true;
    timer = 0.0f;
    if (prefs().get(keys::Vibrate) == 0) engine::app().handset().vibrate();
    start_sequence(end_forgiven_blink(obstacle));
    return true;
}

engine::TimedSequence Failure::end_forgiven_blink(engine::SceneObject* obstacle) {
    co_await engine::wait_game_seconds(result_delay);
    // A later touch owns the blink now, or has decided the attempt.
    if (decided_ || otherscript.get() != obstacle) co_return;
    is_fail = false;
    restore_obstacle();
}

void Failure::set_driving_controls(bool enabled) {
    engine::SceneObject* controls = scene().find_by_tag(tags::game_controller);
    if (!controls) return;
    panel::set_enabled<engine::DashboardDisplay>(controls, enabled);
    panel::set_enabled<engine::OnScreenButtons>(controls, enabled);
    panel::set_enabled<engine::DashboardInputs>(controls, enabled);
}

namespace {

engine::MeshRenderer* renderer_of(engine::SceneObject* object) {
    return object ? object->get_component<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void Failure::capture_obstacle() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    original_material = renderer ? renderer->shared_material() : nullptr;
}

void Failure::show_warning() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    if (renderer && swapmaterial) renderer->set_material(swapmaterial);
}

void Failure::restore_obstacle() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    if (renderer && original_material) renderer->set_material(original_material);
}

std::string Failure::hit_reason(const std::string& obstacle_name) {
    const auto starts = [&obstacle_name](const char* prefix) {
        return obstacle_name.rfind(prefix, 0) == 0;
    };
    if (starts("cone")) return "You hit a cone";
    if (starts("barrier")) return "You hit a barrier";
    if (starts("box")) return "You hit a box";
    if (starts("TrafficCar")) return "You hit a car";
    return "You hit an obstacle";
}

void Failure::describe(engine::TypeInfo& t) {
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
