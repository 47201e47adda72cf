#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/physics/fixed_step_listener.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {

class AudioSource;
class GearControl;
class PhysicsWorld;
class RigidBody;
class SceneObject;

// The player's car: a Bullet raycast car on the RigidBody of the same object. Its input
// comes from the live control slots of the on-screen buttons (OnScreenButtons::current)
// and from the keyboard (the application's DrivingKeys), read in the frame step; the engine, brakes
// and steering act on each fixed physics step. A disabled controller takes no input and drives no
// wheel; the car still rolls on its wheels. A kinematic body stands still.
//
// The object's local space: X right, Y up, Z forward, the origin on the ground between the
// wheels. equip() gives an object a body, chassis collider and controller that fit.
class VehicleController final : public Component, public FixedStepListener {
public:
    enum class Indicators { off, left, right, all };

    // The active player car: set when a controller is created or enabled.
    static inline InstanceSlot<VehicleController> current;
    // The game's "gameplay music" flag. While it is set and the car is not reversing, the
    // car stops its reversing sound and silences it; unset, the car leaves it alone.
    static inline const bool* gameplay_sound = nullptr;

    // Adds to `car` a 1000 kg RigidBody, a chassis BoxCollider and a controller whose wheels
    // fit them; returns the controller.
    static VehicleController& equip(SceneObject& car);

    // Handling, read on every physics step. Speeds in km/h.
    float max_speed = 60.0f;
    float max_reverse_speed = 20.0f;
    float engine_force = 9000.0f;          // newtons at the wheels, all four together
    float brake_force = 140.0f;            // Bullet brake impulse per wheel and step
    float rolling_brake = 6.0f;            // the same with neither gas nor brake
    float max_steer_angle = 36.0f;         // degrees, at walking pace
    float high_speed_steer_angle = 14.0f;  // degrees, at steer_fade_speed and above
    float steer_fade_speed = 60.0f;
    float steer_speed = 4.0f;  // toward a lock, per second: full lock in a quarter second
    // Toward a lock by keys or steer buttons at steer_fade_speed and above, per second: they
    // are all-or-nothing, so at speed they ease in and a tap makes a small correction.
    float key_steer_speed = 0.8f;
    float centre_speed = 6.0f;                    // back toward the centre, per second
    float pedal_speed = 4.0f;                     // gas and brake ramp in at this share per second
    glm::vec3 center_of_mass{0.0f, 0.25f, 0.0f};  // low, so it never rolls over

    // Wheels: connection points are where the suspension meets the body.
    float wheel_radius = 0.33f;
    float wheel_base = 2.5f;   // front to rear axle
    float track_width = 1.5f;  // left to right wheel
    float connection_height = 0.62f;
    float suspension_rest_length = 0.3f;
    float suspension_stiffness = 32.0f;  // per unit of mass
    float suspension_damping = 3.2f;
    float suspension_compression = 4.6f;
    float friction_slip = 2.6f;
    float roll_influence = 0.05f;
    // Drawn wheels, front-left, front-right, rear-left, rear-right; may be empty.
    std::array<SceneObject*, 4> wheel_models{};

    // Live input, written from the controls in every frame step; the game may zero them.
    float gas_input = 0.0f;    // 0 to 1
    float brake_input = 0.0f;  // 0 to 1
    float steer_input = 0.0f;  // -1 (left) to 1 (right)
    // Speed in km/h, written before every physics step. Setting it to 0 stops the car: its
    // linear and angular velocity are zeroed before the next step.
    float speed = 0.0f;

    bool low_beam = false;
    bool high_beam = false;
    Indicators indicators = Indicators::off;

    // Sounds. The idle sound is made by setup_sounds(); the game may set its volume and
    // pitch to 0, which hold while the car is frozen (kinematic) or the controller disabled.
    AudioSource* idle_engine_sound = nullptr;
    AudioSource* reversing_sound = nullptr;  // designer-set, may be empty
    float idle_volume = 0.6f;

    float gas() const { return gas_input; }
    // Where the front wheels point now, -1 to 1 of full lock, and the pedals as they act
    // on the car: these follow the inputs at the rates above.
    float steering() const { return steer_; }
    float applied_gas() const { return gas_; }
    float applied_brake() const { return brake_; }
    void set_gas_input(float value);

    void start_engine();
    void stop_engine();
    bool engine_running() const { return engine_running_; }

    // The gear follows the gear control in the gear slot when there is one (its lever);
    // these shift through it, so the widget and the car agree.
    void shift_forward();
    void shift_reverse();
    bool in_reverse() const;
    // 1 in forward gear, -1 in reverse.
    int direction() const { return in_reverse() ? -1 : 1; }

    // Signed speed along the car's forward axis, metres per second.
    float forward_speed() const;
    float rpm() const;
    // Whether the indicator lamps are lit at this moment of their blink.
    bool indicator_lamp_on() const;

    // Makes the idle engine sound if missing, gives it back its volume and pitch, and
    // plays it while the engine runs.
    void setup_sounds();

    RigidBody* body() const { return body_; }

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_update() override;
    void on_late_update() override;
    void on_destroy() override;
    void before_fixed_step(float step_seconds) override;

private:
    void build_wheels();
    void apply_tuning();
    void read_input();
    void update_sounds();
    void place_wheel_models();
    bool frozen() const;
    GearControl* gear_control() const;

    RigidBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool engine_running_ = false;
    bool reverse_ = false;  // the gear when no gear control is in the slot
    bool reverse_key_was_down_ = false;
    bool was_reversing_ = false;
    float steer_ = 0.0f;  // smoothed steer_input
    bool keyed_ = false;  // steer_input comes from keys or steer buttons alone
    float gas_ = 0.0f;    // ramped gas_input
    float brake_ = 0.0f;  // ramped brake_input
    float written_speed_ = 0.0f;
    float blink_clock_ = 0.0f;
};

}  // namespace engine
