/*
 * Resolves UI placements into canvas rectangles, afresh on each call: canvas_rect asks the parent
 * first, places the object in that result through rect_in, then applies the object's own scale.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

UiRect RectPlacement::rect_in(const UiRect& parent) const {
    const glm::vec2 span = parent.size();
    const glm::vec2 a0 = parent.min + anchor_min * span;
    const glm::vec2 a1 = parent.min + anchor_max * span;
    // With the default placement in a parent running from 0 to 200, both anchors fall at 100, the
    // size is 0 + 100 and the result runs from 50 to 150.
    const glm::vec2 size = (a1 - a0) + size_delta;
    const glm::vec2 pivot_at = a0 + (a1 - a0) * pivot + anchored_position;
    UiRect r;
    r.min = pivot_at - size * pivot;
    r.max = r.min + size;
    return r;
}

UiRect RectTransform::canvas_rect(const UiRect& canvas) const {
    UiRect parent = canvas;
    glm::vec2 scale{1.0f};
    const SceneObject* p = object().parent();
    // A parent that carries the Canvas, or has no RectTransform, ends the climb: the object is
    // placed in the whole canvas.
    if (p != nullptr && p->get_component<Canvas>() == nullptr) {
        if (const auto* pr = p->get_component<RectTransform>()) {
            parent = pr->canvas_rect(canvas);
        }
    }
    const RectPlacement& placed = placement(is_upright(canvas));
    UiRect r = placed.rect_in(parent);
    const glm::vec3 s = object().transform().local_scale();
    scale = glm::vec2(s.x, s.y);
    if (scale != glm::vec2(1.0f)) {
        const glm::vec2 pivot_at = r.min + r.size() * placed.pivot;
        r.min = pivot_at + (r.min - pivot_at) * scale;
        r.max = pivot_at + (r.max - pivot_at) * scale;
        // A negative scale turns the corners round; contains() needs min below max.
        if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
        if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    }
    return r;
}

}  // namespace engine
