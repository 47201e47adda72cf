/*
 * Drives an object's local scale from keyed factors on the game clock. Starting a state records
 * the scale as it stands, and each update multiplies that recorded scale by the interpolated
 * factor, so frames do not compound.
 */
#include "platform/scene/animator.hpp"

#include <cmath>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

float AnimationState::scale_at(float seconds) const {
    if (keys.empty()) return 1.0f;
    const float length = keys.back().time;
    // Wraps into the loop: with the last key at 2 s, 5 s reads as 1 s.
    if (length > 0.0f) seconds = std::fmod(seconds, length);
    if (seconds <= keys.front().time) return keys.front().scale;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (seconds <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (seconds - a.time) / span : 1.0f;
            return a.scale + (b.scale - a.scale) * f;
        }
    }
    return keys.back().scale;
}

void Animator::play(std::string_view state) {
    // Undo the running state's factor first, or base_scale_ below would record an already scaled
    // pose and drift with each replay.
    if (playing_ != nullptr) object().transform().set_local_scale(base_scale_);
    playing_ = nullptr;
    for (const AnimationState& s : states) {
        // Points into states, so that vector must not be resized while a state plays; of duplicate
        // names the last wins.
        if (s.name == state) playing_ = &s;
    }
    elapsed_ = 0.0f;
    base_scale_ = object().transform().local_scale();
}

void Animator::on_update() {
    if (playing_ == nullptr) return;
    elapsed_ += scene().time().delta_time();
    object().transform().set_local_scale(base_scale_ * playing_->scale_at(elapsed_));
}

}  // namespace engine
