/*
 * Finds the UI object or button under a window point. The point is divided by each canvas's scale,
 * and visit() walks that canvas's tree in drawing order, overwriting its hit as it goes. Canvases
 * are asked from the highest sort_order down, and the first one with a hit decides. button_at()
 * then climbs from the hit object to the nearest button, while screen_rect() goes the other way,
 * from canvas units to pixels.
 */
#include "platform/ui/ui_hit_test.hpp"

#include <algorithm>
#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace engine {

namespace {

struct Hit {
    const SceneObject* object = nullptr;
};

// Later objects in the tree draw over earlier ones, so the last hit wins.
void visit(const SceneObject& o, const UiRect& canvas, glm::vec2 p, Hit& hit) {
    // An inactive object takes its whole subtree out of the walk.
    if (!o.active_in_hierarchy()) return;
    if (const auto* rt = o.get_component<RectTransform>()) {
        const auto* image = o.get_component<Image>();
        const auto* button = o.get_component<Button>();
        // A disabled button is no target by itself, but an enabled image on the same object can
        // still make it one.
        const bool target = (button != nullptr && button->enabled()) ||
                            (image != nullptr && image->enabled() && image->raycast_target);
        const UiRect r = rt->canvas_rect(canvas);
        if (target && r.contains(p)) hit.object = &o;
        // Children scrolled out of a viewport are not there to tap.
        if (const auto* mask = o.get_component<RectMask>();
            mask != nullptr && mask->enabled() && !r.contains(p))
            return;
    }
    // Children are tested even where they stick out of their parent, and also when the parent has
    // no RectTransform.
    for (std::size_t i = 0; i < o.child_count(); ++i) visit(*o.child(i), canvas, p, hit);
}

}  // namespace

namespace {

// The sort is stable, so canvases of equal sort_order are asked in the order the scene lists them.
std::vector<const Canvas*> canvases_top_first(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    for (auto* c : scene.components_of<Canvas>()) {
        if (c->enabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order > b->sort_order;
    });
    return canvases;
}

}  // namespace

SceneObject* UiHitTest::object_at(const Scene& scene, glm::vec2 screen, glm::vec2 point) {
    for (const Canvas* canvas : canvases_top_first(scene)) {
        const glm::vec2 size = canvas->size_for_screen(screen);
        // At a scale of 2, the pixel (300, 200) is the canvas point (150, 100).
        const glm::vec2 p = point / canvas->scale_for_screen(screen);
        Hit hit;
        visit(canvas->object(), UiRect{{0.0f, 0.0f}, size}, p, hit);
        if (hit.object != nullptr) return const_cast<SceneObject*>(hit.object);
    }
    return nullptr;
}

UiRect UiHitTest::screen_rect(const SceneObject& object, glm::vec2 screen) {
    const Canvas* canvas = nullptr;
    // Starts at the object itself, so a canvas's own object is measured against that canvas.
    for (const SceneObject* o = &object; o != nullptr && canvas == nullptr; o = o->parent()) {
        canvas = o->get_component<Canvas>();
    }
    const auto* rt = object.get_component<RectTransform>();
    // An object without a RectTransform gives the empty rectangle too.
    if (canvas == nullptr || rt == nullptr) return UiRect{};
    const float scale = canvas->scale_for_screen(screen);
    const UiRect r = rt->canvas_rect(UiRect{{0.0f, 0.0f}, canvas->size_for_screen(screen)});
    return UiRect{r.min * scale, r.max * scale};
}

Button* UiHitTest::button_at(const Scene& scene, glm::vec2 screen, glm::vec2 point) {
    std::vector<const Canvas*> canvases;
    for (auto* c : scene.components_of<Canvas>()) {
        if (c->enabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order > b->sort_order;
    });
    for (const Canvas* canvas : canvases) {
        const glm::vec2 size = canvas->size_for_screen(screen);
        const glm::vec2 p = point / canvas->scale_for_screen(screen);
        Hit hit;
        visit(canvas->object(), UiRect{{0.0f, 0.0f}, size}, p, hit);
        // Nothing here takes the tap, so it falls through to the next canvas.
        if (hit.object == nullptr) continue;
        for (const SceneObject* o = hit.object; o != nullptr; o = o->parent()) {
            // A caption or icon inside a button counts as the button. The nearest one decides: if
            // it cannot be clicked the tap is lost, and no button further out gets it.
            if (auto* b = o->get_component<Button>()) return b->can_click() ? b : nullptr;
            // Tested after the canvas object's own button, and keeps the climb from going above
            // the canvas.
            if (o == &canvas->object()) break;
        }
        // The hit object has no button around it, so it blocks the tap and lower canvases are not
        // asked.
        return nullptr;
    }
    return nullptr;
}

Button* UiHitTest::button_at_canvas(const Scene& scene, glm::vec2 canvas_point) {
    // The point is passed on as a pixel of a 1920x1080 window, which equals canvas units only
    // where the canvas's scale is 1 at that size.
    return button_at(scene, {1920.0f, 1080.0f}, canvas_point);
}

}  // namespace engine
