#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The control-mode and vibration buttons of the options panel: each shows its selected
// look while its choice is in force. Buttons 0 to 2 are the touch, tilt and wheel modes,
// button 3 the vibration switch; the gamepad mode's button is held apart, as the joystick
// mode has no sprites of its own.
class SpritesToggle final : public engine::Component {
public:
    std::vector<std::string> SpritesUpdate;
    std::vector<std::string> SpritesOriginal;
    std::vector<engine::SceneObject*> Buttons;
    engine::SceneObject* joystickbutton = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_update() override;
    void onvibrationon();

private:
    void set_look(std::size_t button, bool selected);
};
