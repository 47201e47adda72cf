#pragma once
#include "platform/scene/component.hpp"

// Opens the rating panel empty while the player has not rated: no stars, neither button.
class CheckingRate final : public engine::Component {
public:
    void on_enable() override;
};
