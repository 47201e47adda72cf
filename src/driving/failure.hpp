#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class AudioSource;
class SceneObject;
class TextLabel;
class VehicleController;
}  // namespace engine

class Gamemng;

// Outcome detection on the player vehicle: the first touch of an obstacle fails the level,
// entering the finish zone completes it. Either way the vehicle freezes at once and the
// result panel follows two seconds later.
class Failure final : public engine::Component {
public:
    static constexpr double result_delay = 2.0;  // game-clock seconds from touch to panel

    // The warning look a touched obstacle blinks to.
    std::shared_ptr<engine::Material> swapmaterial =
        engine::Material::make("Warning", {0.95f, 0.08f, 0.08f, 1.0f});
    // Shown at the end of an attempt while the camera on the vehicle's child 3 is live.
    engine::SceneObject* alternate_Image = nullptr;
    engine::SceneObject* newimage = nullptr;  // hidden on every enable
    Gamemng* gm = nullptr;
    engine::TextLabel* fpc = nullptr;          // the outcome text
    engine::TextLabel* reasontext = nullptr;   // on the failure panel: what was hit
    engine::TextLabel* rewardtext = nullptr;   // on the success panel: what was earned
    std::vector<engine::AudioSource*> sounds;  // 0 crash, 1 finish

    bool is_fail = false;                                 // an obstacle touch is being shown
    float timer = 0.0f;                                   // blink timer, seconds
    engine::ObjectRef<engine::SceneObject> otherscript;   // the obstacle touched last
    std::shared_ptr<engine::Material> original_material;  // its own look
    glm::vec3 pos{0.0f};                                  // last saved vehicle position
    glm::vec3 rot{0.0f};  // last saved vehicle Euler angles, degrees
    float pos_save_timer = 0.0f;

    // A saved vehicle pose; the newest few are kept so that a revive can pass over those
    // that already touch an obstacle.
    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
    };
    static constexpr std::size_t remembered_poses = 6;

    static inline engine::InstanceSlot<Failure> newinstance;
    static inline engine::ClassField<Failure, bool> added{
        "added"};  // the last completion raised "levelsunlocked"
    static inline engine::ClassField<Failure, bool> itsforrevive{
        "itsforrevive"};  // the next set-up is a revive's
    static inline engine::ClassField<Failure, bool> isrevive{
        "isrevive"};  // the next set-up leaves the vehicle in place

    // What the failure panel says ended the attempt, from the touched object's name.
    static std::string hit_reason(const std::string& obstacle_name);

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;
    void on_contact(const engine::Contact& contact) override;
    void on_trigger_enter(const engine::Contact& contact) override;

    void onfail();
    void onfailnew();
    void onsuccess();
    void istruefalse();
    engine::TimedSequence swap();

    // A fresh attempt starts at the spawn point: the poses of the last one are forgotten.
    void start_at_spawn();
    // Picks the newest remembered pose (else the spawn) in which the vehicle clears every
    // obstacle into pos and rot; false when even the spawn touches one.
    bool choose_revive_pose();

    // Revive
    void offerrevive();  // the failure panel's revive control: vehicle back, then the offer
    void askforrevive();
    void showvideomain();
    void onclickrevive();
    void increasetextmain();
    void onclickrevivecones();

private:
    Gamemng* manager() const;
    engine::VehicleController* controller() const;
    engine::SceneObject* current_course() const;
    engine::SceneObject* gear_control() const;
    bool vehicle_camera_live() const;
    void save_pose();
    void track_pose(float dt);
    engine::TimedSequence remember_pose_while_disabled();
    void bring_back_vehicle();
    void restore_after_revive(bool paid);
    void beams_off();
    void set_indicators_off();
    void play_sound(std::size_t index);
    void play_finish_effect();
    void silence_idle_engine();
    void set_gas(float value);
    void set_speed_zero();
    void lights_off();
    void stop_engine();
    void set_kinematic(bool kinematic);
    void set_controller_enabled(bool enabled);
    void count_collision();
    void set_collision_texts(const std::string& text);
    bool forgive_contact(engine::SceneObject* obstacle);
    engine::TimedSequence end_forgiven_blink(engine::SceneObject* obstacle);
    void set_driving_controls(bool enabled);
    void deactivate_vehicle();
    void capture_obstacle();
    void show_warning();
    void restore_obstacle();

    bool pose_clear(const Pose& pose, bool room_from_hit);

    bool decided_ = false;     // this attempt's outcome is already under way
    std::vector<Pose> poses_;  // newest last, at most remembered_poses
    Pose spawn_;
};
