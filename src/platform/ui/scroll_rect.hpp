#pragma once
#include "platform/scene/component.hpp"

namespace engine {

class ScrollBar;

// A viewport onto content taller than itself. Both are placed at a point (their size is their
// size), the content hung from the viewport's top; the scroll bar's value says how far
// down it is moved, so dragging the bar, dragging the content and the mouse wheel all move
// the one value. Pair it with a RectMask on the same object to hide what lies outside.
class ScrollRect final : public Component {
public:
    SceneObject* content = nullptr;
    SceneObject* scrollbar = nullptr;  // carries the ScrollBar
    float wheel_step = 150.0f;         // reference pixels a wheel notch moves the content

    // How much taller the content is than the viewport, in reference pixels; 0 when it fits.
    // The placements of an upright canvas have their own.
    float overflow(bool upright = false) const;
    // Moves the content up (positive) or down by `distance` reference pixels, within its ends,
    // in the placements of a canvas that is (or is not) upright.
    void scroll_by(float distance, bool upright = false);
    // The bar's value, 0 when there is no bar.
    float value() const;
    void set_value(float v);

    void on_late_update() override { apply(); }
    // Places the content and sizes the bar's handle from the value.
    void apply();

private:
    ScrollBar* bar() const;
};

}  // namespace engine
