#include "platform/ui/button.hpp"

#include "platform/scene/scene_object.hpp"

namespace engine {

bool Button::can_click() const {
    return interactable && active_and_enabled();
}

bool Button::click() {
    if (!can_click()) return false;
    // A listener may change the listeners (a panel rewired); run the ones there were.
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
    return true;
}

bool Button::refuse() {
    if (interactable || !active_and_enabled() || refusals_.empty()) return false;
    const std::size_t n = refusals_.size();
    for (std::size_t i = 0; i < n && i < refusals_.size(); ++i) {
        auto listener = refusals_[i];
        listener();
    }
    return true;
}

}  // namespace engine
