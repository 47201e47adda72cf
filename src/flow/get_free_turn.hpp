#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

// The mini-game's screen that offers one more spin for a rewarded video.
class GetFreeTurn final : public engine::Component {
public:
    static inline engine::ClassField<GetFreeTurn, bool> IsGetFreeTurn{"IsGetFreeTurn"};
};
