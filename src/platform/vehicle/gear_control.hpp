#pragma once
#include <optional>
#include <string>

#include "platform/scene/component.hpp"
#include "platform/vehicle/driving_keys.hpp"

namespace engine {

class Scene;
class SceneObject;

// The gear widget: a lever with a forward and a reverse button. Its object's children, by
// index (the game reaches them by index):
//   0 background image, 1 "D" label, 2 "R" label,
//   3 forward indicator image (fill 1 in forward), 4 reverse indicator image (fill 1 in
//   reverse), 5 lever track image, 6 lever scroll bar (0 forward, 1 reverse),
//   7 rear-view raw image (enabled in reverse), 8 forward button (shown in reverse),
//   9 reverse button (shown in forward), 10 and 11 hint labels (10 shown at first).
// The lever's value is the gear: resetting the children to their forward look puts the car
// in forward gear, and a lever dragged past its middle shifts as a tap would. The hints speak of
// the controls the player last used, and each goes once it has been followed: the driving hint when
// the car drives off, the reverse hint when reverse is put in.
class GearControl final : public Component {
public:
    // Above this the car has driven off, in km/h.
    static constexpr float driven_off_speed = 5.0f;

    bool reverse_selected() const;
    void select_forward();
    void select_reverse();
    void toggle();

    void on_update() override;

private:
    // What the hints were last written for; the first frame writes them.
    std::optional<InputDevice> device_;
    std::string gas_key_;
    std::string reverse_key_;
};

// Builds the gear widget under `parent` (a canvas object or one below it) with the
// children above, the buttons wired to the GearControl on its root; returns the root.
SceneObject& build_gear_control(Scene& scene, SceneObject* parent);

}  // namespace engine
