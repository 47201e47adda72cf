#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

// The handedness buttons of the options panel.
class Handtoggle final : public engine::Component {
public:
    // The control layout must be applied again: raised by the handedness and control-mode
    // buttons and by the end of a level attempt, lowered once the layout is applied.
    static inline engine::ClassField<Handtoggle, bool> ischeck{"ischeck"};
};
