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

    // However small the window, no text is drawn smaller than this (in pixels per em): a
    // smaller one could not be read. A text that needs more room than its box gives at
    // this size spills over.
    static constexpr float min_pixels = 10.0f;
    // The pixels per em a label of `font_size` is drawn at under a canvas scale of `scale`.
    static float drawn_size(float font_size, float scale) {
        const float px = font_size * scale;
        return px < min_pixels ? min_pixels : px;
    }
};

}  // namespace engine
