#pragma once
#include <glm/glm.hpp>

#include "platform/ui/rect_transform.hpp"

namespace engine {

class Scene;
class Button;
class SceneObject;

// Finds what a tap at a screen point lands on: the top-most active UI object that takes
// taps (a button or an image that is a raycast target). When that object is a button, or
// lies on one, and the button can be clicked, that button is the answer; a tap on a plain
// panel lands on nothing.
class UiHitTest {
public:
    // `screen` is the window size in pixels; `point` in pixels from the bottom-left corner.
    static Button* button_at(const Scene& scene, glm::vec2 screen, glm::vec2 point);
    // The top-most active object that takes taps at the point, button or not; nullptr when
    // the tap falls through every canvas.
    static SceneObject* object_at(const Scene& scene, glm::vec2 screen, glm::vec2 point);
    // Where an object's rectangle lies on a screen of `screen` pixels, through the canvas it
    // is on; an empty rectangle when it is on none.
    static UiRect screen_rect(const SceneObject& object, glm::vec2 screen);
    // The same, in reference-canvas coordinates of a 1920x1080 canvas.
    static Button* button_at_canvas(const Scene& scene, glm::vec2 canvas_point);
};

}  // namespace engine
