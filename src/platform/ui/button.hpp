#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// A tappable UI button. Its listeners are the scene's wiring to game handlers.
class Button final : public Component {
public:
    bool interactable = true;
    glm::vec4 pressed_tint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled_tint{0.55f, 0.55f, 0.55f, 0.6f};

    void set_interactable(bool value) { interactable = value; }
    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    std::size_t listener_count() const { return listeners_.size(); }
    // Taps it as a player would: nothing happens unless it is active, enabled and interactable.
    bool click();
    bool can_click() const;
    // A tap on it while it is shown but not interactable: the refusal listeners tell the
    // player why nothing happens (a locked level shakes). False when none ran.
    void add_refusal_listener(std::function<void()> listener) {
        refusals_.push_back(std::move(listener));
    }
    bool refuse();

    bool pressed = false;  // held down right now, for drawing

private:
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> refusals_;
};

}  // namespace engine
