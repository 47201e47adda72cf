#include "platform/ui/canvas.hpp"

#include <cmath>

namespace engine {

float Canvas::scale_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // Log-average of the width and height ratios.
    const float lw = std::log2(screen.x / reference_size.x);
    const float lh = std::log2(screen.y / reference_size.y);
    return std::exp2(0.5f * lw + 0.5f * lh);
}

glm::vec2 Canvas::size_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return reference_size;
    return screen / scale_for_screen(screen);
}

}  // namespace engine
