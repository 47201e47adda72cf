/*
 * Tests visibility before anything else, so a hidden control gives 0 even with `held` still set,
 * and a shown one lets `held` win over the Button's state.
 */
#include "platform/vehicle/hold_control.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"

namespace engine {

float HoldControl::input() const {
    if (!object().active_in_hierarchy()) return 0.0f;
    if (held) return 1.0f;
    const Button* button = object().get_component<Button>();
    return button != nullptr && button->pressed && button->can_click() ? 1.0f : 0.0f;
}

}  // namespace engine
