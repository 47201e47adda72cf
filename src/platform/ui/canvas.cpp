#include "platform/ui/canvas.hpp"

#include <algorithm>

namespace engine {

float Canvas::scale_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // The tighter ratio, so the canvas is never smaller than the reference either way and
    // a layout that fits 1920x1080 fits every shape of window; the spare room goes to the
    // anchors.
    return std::min(screen.x / reference_size.x, screen.y / reference_size.y);
}

glm::vec2 Canvas::size_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return reference_size;
    return screen / scale_for_screen(screen);
}

}  // namespace engine
