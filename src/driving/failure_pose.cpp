// The pose memory a revive starts from.
#include "driving/failure.hpp"

#include <algorithm>

#include "driving/tags.hpp"
#include "platform/app/application.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

constexpr float position_save_period = 1.0f;
// A revive prefers a pose this far, in metres, from the obstacle that was hit.
constexpr float revive_room = 1.0f;

}  // namespace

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
