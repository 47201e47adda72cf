#include "platform/ui/canvas.hpp"

#include <algorithm>

namespace engine {

float Canvas::scale_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // The tighter ratio, so the canvas is never smaller than the reference either way and
    // a layout that fits 1920x1080 fits every shape of window; the spare room goes to the
    // anchors.
    const glm::vec2 reference = reference_for_screen(screen);
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec2 Canvas::reference_for_screen(glm::vec2 screen) const {
    const bool upright =
        screen.y > screen.x && upright_reference.x > 0.0f && upright_reference.y > 0.0f;
    return upright ? upright_reference : reference_size;
}

glm::vec2 Canvas::size_for_screen(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return reference_for_screen(screen);
    return screen / scale_for_screen(screen);
}

}  // namespace engine
