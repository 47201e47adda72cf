/*
 * Drives one car by turning controls into forces on a Bullet raycast vehicle. Each frame, the car
 * that is `current` merges keys, pads and on-screen controls into the public input fields, and the
 * engine and reversing sounds are updated. Each fixed step then smooths those inputs into private
 * pedal and steering levels and hands Bullet engine force, brake and steering angle per wheel. The
 * gear belongs to the gear widget when one is in its slot, so the code asks in_reverse() and does
 * not read the private flag directly. A missing, kinematic or out-of-world body counts as frozen,
 * which stops driving, idle sound changes and wheel placement.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_context.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace engine {

namespace {
constexpr float kmh_per_ms = 3.6f;
constexpr float idle_rpm = 800.0f;
constexpr float top_rpm = 6500.0f;

glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

// The body goes on before the controller, whose on_create looks for a RigidBody on the same object
// and gives up without one. The chassis box is 0.7 high and centred at 0.75, so it spans 0.40 to
// 1.10 above the ground and leaves room for the wheels to carry the car.
VehicleController& VehicleController::equip(SceneObject& car) {
    RigidBody& body = car.add_component<RigidBody>();
    body.mass = 1000.0f;
    body.drag = 0.02f;
    body.angular_drag = 0.4f;
    BoxCollider& chassis = car.add_component<BoxCollider>();
    chassis.size = glm::vec3(1.6f, 0.7f, 3.6f);
    chassis.center = glm::vec3(0.0f, 0.75f, 0.0f);
    return car.add_component<VehicleController>();
}

void VehicleController::set_gas_input(float value) {
    gas_input = std::clamp(value, 0.0f, 1.0f);
}

// Playing is checked first so that a second call does not restart the running loop. With no idle
// source yet, only the flag is set, and setup_sounds() starts the sound from it later.
void VehicleController::start_engine() {
    engine_running_ = true;
    if (idle_engine_sound != nullptr) {
        idle_engine_sound->set_volume(idle_volume);
        idle_engine_sound->set_pitch(1.0f);
        if (!idle_engine_sound->is_playing()) idle_engine_sound->play();
    }
}

void VehicleController::stop_engine() {
    engine_running_ = false;
    if (idle_engine_sound != nullptr) idle_engine_sound->stop();
}

// Looked up afresh on every call and never cached, so the widget may come, go or be replaced
// between frames. A null result sends the callers to `reverse_`.
GearControl* VehicleController::gear_control() const {
    const OnScreenButtons* buttons = OnScreenButtons::current;
    if (buttons == nullptr || buttons->slots.gear == nullptr) return nullptr;
    return buttons->slots.gear->get_component<GearControl>();
}

// With a widget present, `reverse_` is left untouched: the lever alone holds the gear, so there
// are not two copies to keep in step.
void VehicleController::shift_forward() {
    if (GearControl* gear = gear_control()) {
        gear->select_forward();
    } else {
        reverse_ = false;
    }
}

void VehicleController::shift_reverse() {
    if (GearControl* gear = gear_control()) {
        gear->select_reverse();
    } else {
        reverse_ = true;
    }
}

bool VehicleController::in_reverse() const {
    const GearControl* gear = gear_control();
    return gear != nullptr ? gear->reverse_selected() : reverse_;
}

float VehicleController::forward_speed() const {
    if (frozen()) return 0.0f;
    return glm::dot(body_->velocity(), object().transform().forward());
}

// Revs follow road speed as a share of the current gear's limit, plus up to 400 for the pedal. At
// 30 of 60 km/h that is 800 + 5700 * 0.5 = 3650, or 4050 with full gas, and the sum never passes
// top_rpm.
float VehicleController::rpm() const {
    if (!engine_running_) return 0.0f;
    const float limit = in_reverse() ? max_reverse_speed : max_speed;
    const float load = limit > 0.0f ? std::abs(forward_speed()) * kmh_per_ms / limit : 0.0f;
    return std::min(top_rpm, idle_rpm + (top_rpm - idle_rpm) * std::clamp(load, 0.0f, 1.0f) +
                                 400.0f * gas_input);
}

// One blink lasts a second, lit for the first half: a clock of 3.2 is lit, 3.7 is dark. The clock
// runs even with the indicators off, so a lamp can start partway through a blink.
bool VehicleController::indicator_lamp_on() const {
    return indicators != Indicators::off && std::fmod(blink_clock_, 1.0f) < 0.5f;
}

// The null test must come first, since the other two go through the pointer. Callers that find the
// car not frozen may use `body_` without testing it again.
bool VehicleController::frozen() const {
    return body_ == nullptr || body_->is_kinematic() || !body_->in_world();
}

void VehicleController::setup_sounds() {
    // Clip and looping are set only on a source made here; one assigned beforehand keeps its own.
    if (idle_engine_sound == nullptr) {
        idle_engine_sound = &object().add_component<AudioSource>();
        idle_engine_sound->clip = SoundBank::clip("engine_idle");
        idle_engine_sound->loop = true;
    }
    idle_engine_sound->set_volume(idle_volume);
    idle_engine_sound->set_pitch(1.0f);
    if (engine_running_ && !idle_engine_sound->is_playing()) idle_engine_sound->play();
}

// Wheels are added front-left, front-right, rear-left, rear-right. The connection points in
// apply_tuning(), `wheel_models` and the steering loop all rely on this order, and `i < 2` marks
// the front pair. The zero connection points are placeholders that apply_tuning() fills in at
// once. A vehicle that already has wheels is left alone, so it cannot end up with eight.
void VehicleController::build_wheels() {
    btRaycastVehicle& car = world_->attach_vehicle(*body_);
    if (car.getNumWheels() > 0) return;
    btRaycastVehicle::btVehicleTuning tuning;
    for (int i = 0; i < 4; ++i) {
        car.addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                     suspension_rest_length, wheel_radius, tuning, i < 2);
    }
    apply_tuning();
}

// The handling fields are read on every step, so a designer may change them at any time.
void VehicleController::apply_tuning() {
    // Only a moved centre of mass needs the vehicle attached again; the other handling values are
    // simply written into the wheels below.
    if (body_->center_of_mass != center_of_mass) {
        body_->center_of_mass = center_of_mass;
        world_->attach_vehicle(*body_);
    }
    btRaycastVehicle* car = body_->vehicle();
    const float x = track_width * 0.5f;
    const float z = wheel_base * 0.5f;
    const glm::vec3 points[4] = {{-x, connection_height, z},
                                 {x, connection_height, z},
                                 {-x, connection_height, -z},
                                 {x, connection_height, -z}};
    for (int i = 0; i < car->getNumWheels(); ++i) {
        btWheelInfo& wheel = car->getWheelInfo(i);
        // Wheel positions are in the body's frame, whose origin is the centre of mass.
        const glm::vec3 p = points[i] - center_of_mass;
        wheel.m_chassisConnectionPointCS = btVector3(p.x, p.y, p.z);
        wheel.m_suspensionRestLength1 = suspension_rest_length;
        wheel.m_wheelsRadius = wheel_radius;
        wheel.m_suspensionStiffness = suspension_stiffness;
        wheel.m_wheelsDampingRelaxation = suspension_damping;
        wheel.m_wheelsDampingCompression = suspension_compression;
        wheel.m_frictionSlip = friction_slip;
        wheel.m_rollInfluence = roll_influence;
        wheel.m_maxSuspensionTravelCm = 25.0f;
        wheel.m_maxSuspensionForce = 60000.0f;
    }
}

// Without a body, `world_` stays null and no step listener is registered, which is what on_destroy
// tests before removing it. Wheels are built before registering, so the first step finds them in
// place.
void VehicleController::on_create() {
    current = this;
    body_ = object().get_component<RigidBody>();
    if (body_ == nullptr) {
        if (VehicleContext::exists()) {
            VehicleContext::current().log().error(
                "VehicleController on '" + object().name() +
                "' needs a RigidBody on the same object; the car will not drive");
        }
        return;
    }
    world_ = &scene().system<PhysicsWorld>();
    build_wheels();
    world_->add_step_listener(*this);
    setup_sounds();
}

void VehicleController::on_enable() {
    current = this;
}

void VehicleController::on_disable() {
    gas_input = 0.0f;
    brake_input = 0.0f;
}

void VehicleController::on_destroy() {
    if (world_ != nullptr) world_->remove_step_listener(*this);
    world_ = nullptr;
    body_ = nullptr;
    // Another car may have become current since, and it must keep the slot.
    if (current == this) current = nullptr;
}

// Overwrites the three input fields every frame, so a value set from elsewhere lasts only until
// the next read. For each pedal the strongest source wins; steering sources are added and then
// clamped.
void VehicleController::read_input() {
    const DrivingKeys& keys = VehicleContext::current().keys;
    // Only the moment the key goes down shifts. Without the remembered state, a held key would
    // flip the gear every frame.
    if (keys.reverse && !reverse_key_was_down_) {
        if (in_reverse()) {
            shift_forward();
        } else {
            shift_reverse();
        }
    }
    reverse_key_was_down_ = keys.reverse;

    const int mode = VehicleSettings::instance().control_mode;
    const OnScreenButtons* buttons = OnScreenButtons::current;
    float gas = std::max(keys.gas ? 1.0f : 0.0f, keys.gas_level);
    float brake = std::max(keys.brake ? 1.0f : 0.0f, keys.brake_level);
    float keyed = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
    float steer = keys.steer_level;
    // The tilt follows the mouse on a desktop, so it must not steer in the other modes.
    if (mode == VehicleSettings::tilt) steer += keys.steer_axis;
    if (buttons != nullptr) {
        gas = std::max(gas, buttons->gas());
        brake = std::max(brake, buttons->brake());
        if (mode == VehicleSettings::buttons) {
            keyed += buttons->steer(mode);
        } else {
            steer += buttons->steer(mode);
        }
    }
    gas_input = gas;
    brake_input = brake;
    // Any analogue steer turns off the slower key rate. Right key with a stick at -0.25 gives
    // 0.75, and it is not treated as keyed.
    keyed_ = keyed != 0.0f && steer == 0.0f;
    steer_input = std::clamp(steer + keyed, -1.0f, 1.0f);
}

void VehicleController::update_sounds() {
    const bool reversing = in_reverse();
    if (reversing_sound != nullptr) {
        // Started only on the change into reverse, so the sound is not restarted each frame.
        if (reversing && !was_reversing_) {
            reversing_sound->set_volume(1.0f);
            reversing_sound->set_pitch(1.0f);
            reversing_sound->loop = true;
            reversing_sound->play();
        } else if (!reversing && gameplay_sound != nullptr && *gameplay_sound) {
            if (reversing_sound->is_playing()) reversing_sound->stop();
            if (reversing_sound->volume != 0.0f) reversing_sound->set_volume(0.0f);
            if (reversing_sound->pitch != 0.0f) reversing_sound->set_pitch(0.0f);
        }
    }
    was_reversing_ = reversing;

    // Returning here leaves the volume and pitch as the game set them, so a frozen car it has
    // silenced stays silent.
    if (idle_engine_sound == nullptr || frozen() || !engine_running_) return;
    const float revs = (rpm() - idle_rpm) / (top_rpm - idle_rpm);
    idle_engine_sound->set_volume(idle_volume * (0.75f + 0.25f * gas_input));
    // Pitch runs from 0.8 at idle to 1.9 at top revs; 3650 rpm is halfway and gives 1.35.
    idle_engine_sound->set_pitch(0.8f + 1.1f * std::clamp(revs, 0.0f, 1.0f));
    if (!idle_engine_sound->is_playing()) idle_engine_sound->play();
}

void VehicleController::on_update() {
    blink_clock_ += scene().time().delta_time();
    if (current == this) read_input();
    update_sounds();
}

void VehicleController::place_wheel_models() {
    btRaycastVehicle* car = body_ != nullptr ? body_->vehicle() : nullptr;
    if (car == nullptr) return;
    for (int i = 0; i < 4 && i < car->getNumWheels(); ++i) {
        SceneObject* model = wheel_models[static_cast<std::size_t>(i)];
        if (model == nullptr) continue;
        const btTransform& pose = car->getWheelInfo(i).m_worldTransform;
        const btQuaternion q = pose.getRotation();
        model->transform().set_position(to_glm(pose.getOrigin()));
        // glm's quaternion constructor takes w first.
        model->transform().set_rotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    }
}

void VehicleController::on_late_update() {
    if (!frozen()) place_wheel_models();
}

// The order matters: tuning is applied and a speed set by the game takes effect before the
// velocity is read, so the forces below work from the new motion.
void VehicleController::before_fixed_step(float step_seconds) {
    btRaycastVehicle* car = body_ != nullptr ? body_->vehicle() : nullptr;
    if (car == nullptr) return;
    if (frozen()) {
        speed = written_speed_ = 0.0f;
        return;
    }
    apply_tuning();
    const glm::vec3 forward = object().transform().forward();
    // Both fields get the same value at the end of this block, so any difference means someone
    // else wrote `speed`. The new velocity lies wholly along the forward axis, dropping any slide
    // or fall.
    if (speed != written_speed_) {
        // The game set the speed: a 0 stops the car dead.
        body_->set_velocity(forward * (speed / kmh_per_ms));
        if (speed == 0.0f) body_->set_angular_velocity(glm::vec3(0.0f));
    }
    // Speed over the ground: Bullet's raycast car leaves the chassis with the upward push of
    // its springs after each step, which is no motion of the car.
    const glm::vec3 up = object().transform().up();
    glm::vec3 velocity = body_->velocity();
    velocity -= up * glm::dot(velocity, up);
    speed = written_speed_ = glm::length(velocity) * kmh_per_ms;

    const bool live = active_and_enabled();
    // A pedal pushed down eases in, so a stab of the key does not jerk the car; let go, it
    // is off at once.
    const float pedal_step = pedal_speed * step_seconds;
    // Rises by at most one step and falls at once. With pedal_speed 4 and a step of 0.02 s, each
    // step adds 0.08, so a full press takes a quarter of a second. It writes through to the
    // member, so it must run once per pedal and step.
    const auto ramp = [pedal_step](float& level, float target) {
        level = target > level ? std::min(target, level + pedal_step) : target;
        return level;
    };
    const float gas =
        ramp(gas_, live && engine_running_ ? std::clamp(gas_input, 0.0f, 1.0f) : 0.0f);
    const float brake = ramp(brake_, live ? std::clamp(brake_input, 0.0f, 1.0f) : 0.0f);
    const float sign = in_reverse() ? -1.0f : 1.0f;
    const float limit = (sign > 0.0f ? max_speed : max_reverse_speed) / kmh_per_ms;
    const float along = glm::dot(velocity, forward) * sign;  // speed the way the gear drives

    float force = 0.0f;
    float brake_impulse = 0.0f;
    if (gas > 0.0f) {
        // Example: rolling forward at 5 m/s with reverse selected gives `along` = -5, so gas
        // brakes. Within 0.5 m/s of rest the engine takes over.
        if (along < -0.5f) {
            // Rolling against the gear: the pedal first stops the car.
            brake_impulse = brake_force * gas;
        } else {
            // Full pull to five sixths of the limit, then fading to none at it.
            const float pull =
                limit > 0.0f ? std::clamp(6.0f * (1.0f - along / limit), 0.0f, 1.0f) : 0.0f;
            force = engine_force * gas * pull * sign;
        }
    }
    // The brake overrides the gas, so the engine never pulls against it.
    if (brake > 0.0f) {
        force = 0.0f;
        brake_impulse = std::max(brake_impulse, brake_force * brake);
    }
    // This also catches gas held at or above the limit, where the pull is zero, so the car eases
    // back under it.
    if (force == 0.0f && brake_impulse == 0.0f) brake_impulse = rolling_brake;
    for (int i = 0; i < car->getNumWheels(); ++i) {
        car->applyEngineForce(force / static_cast<float>(car->getNumWheels()), i);
        car->setBrake(brake_impulse, i);
    }

    const float fast = steer_fade_speed > 0.0f
                           ? std::clamp(along * kmh_per_ms / steer_fade_speed, 0.0f, 1.0f)
                           : 0.0f;
    // A disabled controller holds its last steering level instead of swinging back to the centre.
    const float target = live ? std::clamp(steer_input, -1.0f, 1.0f) : steer_;
    // Toward the centre the wheel comes back faster than it turns out, as a real one does.
    const bool returning = std::abs(target) < std::abs(steer_) || target * steer_ < 0.0f;
    const float outward =
        keyed_ ? steer_speed + (key_steer_speed - steer_speed) * fast : steer_speed;
    const float step = (returning ? centre_speed : outward) * step_seconds;
    // Moves toward the target by at most `step` without overshooting. In a 0.02 s step that is
    // 0.12 toward the centre and 0.08 outward, or 0.016 outward for keys at full fade speed.
    steer_ = std::clamp(target, steer_ - step, steer_ + step);
    // The lock narrows with speed: halfway to the fade speed it is 36 - 22 * 0.5 = 25 degrees.
    const float lock = max_steer_angle + (high_speed_steer_angle - max_steer_angle) * fast;
    const float angle = glm::radians(steer_ * lock);
    for (int i = 0; i < 2 && i < car->getNumWheels(); ++i) car->setSteeringValue(angle, i);
}

}  // namespace engine
