#pragma once
#include "platform/scene/component.hpp"

namespace engine {

// Shows its object's children only inside the object's rectangle, and lets them take taps
// only there: the viewport of a scroll view.
class RectMask final : public Component {};

}  // namespace engine
