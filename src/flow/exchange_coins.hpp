#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

// The mini-game's screen that trades wheel coins for cones.
class ExchangeCoins final : public engine::Component {
public:
    static inline engine::ClassField<ExchangeCoins, bool> IsExchangeCoins{"IsExchangeCoins"};
};
