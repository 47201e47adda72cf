/*
 * Averages frame figures over a short period into one line of text and draws it on a panel clear
 * of other UI. record() is called once a frame and rewrites the text when the period is full;
 * paint() shows the last text written and draws nothing before there is one.
 */
#include "platform/ui/frame_time_overlay.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {

void FrameTimeOverlay::record(float frame_seconds, int draw_calls, float physics_ms) {
    seconds_ += frame_seconds;
    ++frames_;
    draws_ += draw_calls;
    physics_ms_ += physics_ms;
    if (seconds_ < refresh_seconds) return;
    // Thirty frames in 0.5 s give 16.7 ms and 60 fps.
    const float frame_ms = 1000.0f * seconds_ / static_cast<float>(frames_);
    const int written =
        std::snprintf(text_.data(), text_.size(), "%.0f fps  %.1f ms  %ld draws  physics %.1f ms",
                      static_cast<float>(frames_) / seconds_, frame_ms, draws_ / frames_,
                      physics_ms_ / static_cast<float>(frames_));
    // snprintf returns the length it wanted, so it is capped at what the buffer holds before the
    // terminator; an error gives an empty text.
    length_ = written > 0 ? std::min(static_cast<std::size_t>(written), text_.size() - 1) : 0;
    seconds_ = 0.0f;
    frames_ = 0;
    draws_ = 0;
    physics_ms_ = 0.0f;
}

UiRect FrameTimeOverlay::place(glm::vec2 screen, std::span<const UiRect> keep_clear) {
    const float em = std::max(12.0f, screen.y / 45.0f);
    const glm::vec2 size(std::min(em * 19.0f, screen.x), em * 1.6f);
    const float margin = em * 0.5f;
    auto free = [&keep_clear](const UiRect& r) {
        for (const UiRect& c : keep_clear) {
            // Strict comparisons, so boxes that only touch do not count as overlapping.
            if (r.min.x < c.max.x && c.min.x < r.max.x && r.min.y < c.max.y && c.min.y < r.max.y)
                return false;
        }
        return true;
    };
    const float xs[] = {(screen.x - size.x) * 0.5f, margin, screen.x - margin - size.x};
    // Searches from the top down in steps of half the box height, trying the centre, then left,
    // then right.
    for (float top = screen.y - margin; top - size.y >= 0.0f; top -= size.y * 0.5f) {
        for (const float x : xs) {
            const UiRect r{{std::max(0.0f, x), top - size.y}, {std::max(0.0f, x) + size.x, top}};
            if (free(r)) return r;
        }
    }
    // With no free place, it overlaps something in the top left corner.
    const glm::vec2 corner(margin, screen.y - margin - size.y);
    return {corner, corner + size};
}

void FrameTimeOverlay::paint(const UiPainter& painter, UiDrawList& out, glm::vec2 screen,
                             std::span<const UiRect> keep_clear) const {
    if (!shown || length_ == 0) return;
    const UiRect box = place(screen, keep_clear);
    // Undoes the 1.6 em height chosen in place().
    const float em = box.size().y / 1.6f;
    painter.panel(out, box, {0.0f, 0.0f, 0.0f, 0.6f}, em * 0.3f);
    const UiRect inside{box.min + glm::vec2(em * 0.5f, 0.0f), box.max};
    painter.text(out, inside, text(), em, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::left);
}

}  // namespace engine
