#pragma once
#include "platform/scene/component.hpp"

namespace engine {

// A scroll bar: value 0 is the top of its content, 1 the bottom.
class ScrollBar final : public Component {
public:
    float value = 0.0f;
    float handle_size = 0.2f;

    void set_value(float v) { value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};

}  // namespace engine
