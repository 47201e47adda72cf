#pragma once
#include <array>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.hpp"

namespace engine {

class UiDrawList;
class UiPainter;

// The F3 corner readout of what frames cost: fps, frame ms, draw calls, physics ms. The
// figures are averaged and the text rewritten a few times a second, so it can be read and
// costs no allocation a frame.
class FrameTimeOverlay {
public:
    static constexpr float refresh_seconds = 0.25f;

    bool shown = false;
    void toggle() { shown = !shown; }

    void record(float frame_seconds, int draw_calls, float physics_ms);
    // Empty until the first refresh.
    std::string_view text() const { return {text_.data(), length_}; }
    // Nothing while hidden; `screen` in window pixels, and so is `keep_clear`: the controls
    // on screen, which the readout never covers where the screen has room.
    void paint(const UiPainter& painter, UiDrawList& out, glm::vec2 screen,
               std::span<const UiRect> keep_clear = {}) const;
    // Where it goes: sized to the window, the first place from the top down (the middle,
    // then the left, then the right) that touches none of `keep_clear`; the top-left corner
    // when there is none.
    static UiRect place(glm::vec2 screen, std::span<const UiRect> keep_clear);

private:
    float seconds_ = 0.0f;
    int frames_ = 0;
    long draws_ = 0;
    float physics_ms_ = 0.0f;
    std::array<char, 96> text_{};
    std::size_t length_ = 0;
};

}  // namespace engine
