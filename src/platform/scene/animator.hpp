#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// A looping state of an Animator: the object's scale, as a factor of the scale it had when
// the state began, through keys at seconds from the start.
struct AnimationState {
    struct Key {
        float time = 0.0f;
        float scale = 1.0f;
    };
    std::string name;
    std::vector<Key> keys;  // in time order; the last key's time is the loop length

    float scale_at(float seconds) const;
};

// Plays one named state at a time on the game clock while enabled; disabling it holds the
// pose where it is, as a stopped animation does.
class Animator final : public Component {
public:
    std::vector<AnimationState> states;

    // Starts the state from its beginning; an unknown name stops playing.
    void play(std::string_view state);
    const AnimationState* playing() const { return playing_; }

    void on_update() override;

private:
    const AnimationState* playing_ = nullptr;
    float elapsed_ = 0.0f;
    glm::vec3 base_scale_{1.0f};
};

}  // namespace engine
