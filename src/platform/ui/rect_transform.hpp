#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// An axis-aligned rectangle in reference pixels, origin bottom-left, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Where a UI object stands in its parent: the anchors are fractions of the parent, the
// anchored position moves the pivot from the anchors' reference point, and the size adds to
// the anchors' span.
struct RectPlacement {
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 anchored_position{0.0f};
    glm::vec2 size_delta{100.0f};
    glm::vec2 pivot{0.5f};

    // Sets the anchors to one point and the size to `size`.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        anchor_min = anchor_max = anchor;
        anchored_position = position;
        size_delta = size;
    }
    // Fills the parent, inset by `margin` on every side.
    void stretch(float margin = 0.0f) {
        anchor_min = glm::vec2(0.0f);
        anchor_max = glm::vec2(1.0f);
        anchored_position = glm::vec2(0.0f);
        size_delta = glm::vec2(-2.0f * margin);
    }
    // The rectangle in a parent's rectangle, before any scaling.
    UiRect rect_in(const UiRect& parent) const;
};

// Places a UI object inside its parent's rectangle by its placement; on a canvas taller
// than wide it takes its `upright` placement instead, where it has one, so a screen laid out
// in rows can stack them for an upright window. The object's local scale scales it about
// its pivot.
class RectTransform final : public Component, public RectPlacement {
public:
    std::optional<RectPlacement> upright;

    // The placement in force on a canvas that is (or is not) upright.
    const RectPlacement& placement(bool upright_canvas) const {
        return upright_canvas && upright ? *upright : *this;
    }
    RectPlacement& placement(bool upright_canvas) {
        return upright_canvas && upright ? *upright : *this;
    }
    // Whether a canvas of this rectangle lays its objects out upright.
    static bool is_upright(const UiRect& canvas) { return canvas.size().y > canvas.size().x; }

    // The rectangle on the canvas, scales of this object and its UI ancestors applied.
    // `canvas` is the canvas's own rectangle.
    UiRect canvas_rect(const UiRect& canvas) const;
};

}  // namespace engine
