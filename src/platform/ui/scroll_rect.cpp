/*
 * Positions scrolled content from a single number, the scroll bar's value. The setters write it to
 * the bar and call apply(), which turns it into the content's position; a dragged bar takes effect
 * through the same apply() at late update. Without a bar the value stays 0 and the content rests
 * at the top.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"

namespace engine {

ScrollBar* ScrollRect::bar() const {
    return scrollbar != nullptr ? scrollbar->get_component<ScrollBar>() : nullptr;
}

// Compares size_delta heights, which are true heights only while both rectangles have point
// anchors.
float ScrollRect::overflow(bool upright) const {
    const auto* view = object().get_component<RectTransform>();
    const auto* inner = content != nullptr ? content->get_component<RectTransform>() : nullptr;
    if (view == nullptr || inner == nullptr) return 0.0f;
    return std::max(inner->placement(upright).size_delta.y - view->placement(upright).size_delta.y,
                    0.0f);
}

float ScrollRect::value() const {
    const ScrollBar* b = bar();
    return b != nullptr ? b->value : 0.0f;
}

void ScrollRect::set_value(float v) {
    if (ScrollBar* b = bar()) b->set_value(v);
    apply();
}

void ScrollRect::scroll_by(float distance, bool upright) {
    const float room = overflow(upright);
    if (room <= 0.0f) return;
    // The bar clamps the sum to 0..1. With 300 of overflow, a distance of 150 adds 0.5.
    set_value(value() + distance / room);
}

void ScrollRect::apply() {
    auto* inner = content != nullptr ? content->get_component<RectTransform>() : nullptr;
    const auto* view = object().get_component<RectTransform>();
    if (inner == nullptr || view == nullptr) return;
    // Both placements scroll together, so turning the window keeps the rows in view.
    for (const bool upright : {false, true}) {
        RectPlacement& placed = inner->placement(upright);
        // Hung by its top middle, the content shows its top at value 0; at 1 it has moved up by
        // the whole overflow and shows its bottom.
        placed.anchor_min = placed.anchor_max = {0.5f, 1.0f};
        placed.pivot = {0.5f, 1.0f};
        placed.anchored_position = {0.0f, value() * overflow(upright)};
    }
    if (ScrollBar* b = bar()) {
        b->handle_size = inner->size_delta.y > 0.0f
                             ? std::min(view->size_delta.y / inner->size_delta.y, 1.0f)
                             : 1.0f;
    }
}

}  // namespace engine
