#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

enum class FillMethod { none, horizontal, vertical, radial };

// A UI picture: a sprite drawn in a colour, optionally only partly filled.
class Image final : public Component {
public:
    std::string sprite;  // id of a sprite the UI drawer generates; empty: a plain panel
    glm::vec4 color{1.0f};
    FillMethod fill_method = FillMethod::none;
    float fill_amount = 1.0f;
    float corner_radius = 0.0f;  // reference pixels
    bool raycast_target = true;  // takes taps, so a panel shields the buttons under it

    void set_fill_amount(float amount) {
        fill_amount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }
};

}  // namespace engine
