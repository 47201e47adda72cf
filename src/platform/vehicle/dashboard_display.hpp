#pragma once
#include "platform/scene/component.hpp"

namespace engine {

class DashboardInputs;
class Image;
class TextLabel;

// Shows the dashboard inputs (on the same object) on its texts and gauge every frame:
// the speed in km/h, the gear ("D" or "R", "N" with the engine off), and the revs as the
// gauge's fill. Any of them may be left empty.
class DashboardDisplay final : public Component {
public:
    TextLabel* speed_text = nullptr;
    TextLabel* gear_text = nullptr;
    Image* rpm_gauge = nullptr;
    float max_rpm = 7000.0f;

    void on_update() override;
};

}  // namespace engine
