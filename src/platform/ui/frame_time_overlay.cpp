/*
 * Averages frame figures over a refresh period and shows them as one line of text on a panel.
 * record adds up each frame and rewrites the text only when the period is full, so paint shows the
 * last finished period and draws nothing before the first.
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
    // Totals are divided by the frame count: 30 frames in 0.5 s give 16.7 ms and 60 fps.
    const float frame_ms = 1000.0f * seconds_ / static_cast<float>(frames_);
    const int written =
        std::snprintf(text_.data(), text_.size(), "%.0f fps  %.1f ms  %ld draws  physics %.1f ms",
                      static_cast<float>(frames_) / seconds_, frame_ms, draws_ / frames_,
                      physics_ms_ / static_cast<float>(frames_));
    // snprintf returns the length it wanted, which may exceed the buffer, so this is capped at
    // what was stored. An error gives 0, which hides the panel.
    length_ = written > 0 ? std::min(static_cast<std::size_t>(written), text_.size() - 1) : 0;
    seconds_ = 0.0f;
    frames_ = 0;
    draws_ = 0;
    physics_ms_ = 0.0f;
}

void FrameTimeOverlay::paint(const UiPainter& painter, UiDrawList& out, glm::vec2 screen) const {
    if (!shown || length_ == 0) return;
    // Sized to the window, as the rest of the UI is, and under the top bar's buttons.
    const float em = std::max(12.0f, screen.y / 45.0f);
    const glm::vec2 corner(em * 0.5f, screen.y * 0.16f);
    const UiRect box{corner, corner + glm::vec2(em * 19.0f, em * 1.6f)};
    painter.panel(out, box, {0.0f, 0.0f, 0.0f, 0.6f}, em * 0.3f);
    const UiRect inside{box.min + glm::vec2(em * 0.5f, 0.0f), box.max};
    painter.text(out, inside, text(), em, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::left);
}

}  // namespace engine
