#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

enum class TextAlign { left, center, right };

// A UI text whose string the game sets.
class TextLabel final : public Component {
public:
    std::string text;
    float font_size = 48.0f;  // reference pixels
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::center;
    bool bold = false;

    void set_text(std::string value) { text = std::move(value); }
};

}  // namespace engine
