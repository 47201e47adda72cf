#pragma once
#include "platform/scene/component.hpp"

// Gives the tween on its object a fixed start point each time the object is shown; it
// goes before the tween on the object, so the tween starts from there.
class Fortween final : public engine::Component {
public:
    void on_enable() override;
};
