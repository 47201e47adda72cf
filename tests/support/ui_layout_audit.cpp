/*
 * Checks a scene's interface at one window size and returns the problems found as lines of text.
 * For every enabled, active canvas a Walk goes down the object tree in child order, measures
 * rectangles and texts in canvas units, and reports controls and texts that leave the safe area
 * and texts that do not fit. On the way it collects visible elements in drawing order, and
 * overlaps() then compares them in pairs, relying on that order to tell which lies on top. The
 * walks share one fault list, but each has its own elements.
 */
#include "support/ui_layout_audit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_atlas.hpp"

namespace test_support {

namespace {

using engine::Button;
using engine::Canvas;
using engine::FontFace;
using engine::Image;
using engine::RawImage;
using engine::RectMask;
using engine::RectTransform;
using engine::Scene;
using engine::SceneObject;
using engine::ScrollBar;
using engine::TextBlock;
using engine::TextLabel;
using engine::UiAtlas;
using engine::UiRect;

// Overlaps thinner than this are rounding, not something a player sees.
constexpr float slack = 1.0f;

// A visible piece kept for the overlap test. With no control and text false it is a plain picture;
// rect is only the part left after clipping.
struct Element {
    const SceneObject* object = nullptr;
    const SceneObject* control = nullptr;  // the control it is or belongs to
    UiRect rect;
    bool text = false;
};

std::string path_of(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Rounds to whole units, so rectangles a fraction apart can print alike.
std::string describe(const UiRect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.0f,%.0f)-(%.0f,%.0f)", r.min.x, r.min.y, r.max.x,
                  r.max.y);
    return buffer;
}

bool inside(const UiRect& outer, const UiRect& r) {
    return r.min.x >= outer.min.x - slack && r.max.x <= outer.max.x + slack &&
           r.min.y >= outer.min.y - slack && r.max.y <= outer.max.y + slack;
}

// Both sides of the shared area must exceed slack: spans 0 to 100 and 99 to 150 share 1 and do not
// count. An empty rectangle therefore overlaps nothing, which visit() uses to drop what is clipped
// away.
bool overlap(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > slack && h > slack;
}

bool covers(const UiRect& r, const UiRect& canvas) {
    return r.min.x <= canvas.min.x + slack && r.min.y <= canvas.min.y + slack &&
           r.max.x >= canvas.max.x - slack && r.max.y >= canvas.max.y - slack;
}

UiRect intersection(const UiRect& a, const UiRect& b) {
    UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Rectangles that lie apart would get a max below their min: spans 0 to 10 and 20 to 30 give
    // 20 to 10, raised here to an empty 20 to 20.
    r.max = glm::max(r.max, r.min);
    return r;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

struct Walk {
    const UiLayoutAudit& audit;
    const UiAtlas& atlas;
    UiRect canvas;
    float scale;  // window pixels per reference pixel
    std::vector<Element> elements;
    std::vector<std::string>& faults;

    bool control_here(const SceneObject& o) const {
        if (const auto* b = o.get_component<Button>(); b != nullptr && b->enabled()) return true;
        if (const auto* s = o.get_component<ScrollBar>(); s != nullptr && s->enabled()) return true;
        return audit.is_control && audit.is_control(o);
    }

    // Carries state down the tree: control is the outermost control so far, button the innermost
    // enabled Button, turned stays set below a turned object, and clip is what the masks above
    // leave visible. An early return drops the whole subtree, so children of an object without a
    // RectTransform go unchecked.
    void visit(const SceneObject& o, const SceneObject* control, const SceneObject* button,
               bool turned, const UiRect& clip) {
        if (!o.active_in_hierarchy()) return;
        const auto* rt = o.get_component<RectTransform>();
        if (rt == nullptr) return;
        const UiRect whole = rt->canvas_rect(canvas);
        // What a viewport clips away is not seen, and what it cuts is seen only in part.
        const UiRect r = intersection(whole, clip);
        if (!overlap(r, clip)) return;
        // A turned object (a wheel's segment) is drawn away from its rectangle; only its
        // texts' fit can be told.
        turned = turned || std::abs(o.transform().local_euler_angles().z) > 1e-3f;
        // Shrunk to nothing or moved off the screen (a panel before it slides in): unseen.
        if (!overlap(r, canvas)) return;
        // An enabled picture that fills the canvas and takes touches, but has no Button, shuts off
        // what was drawn before it, so earlier elements leave the overlap test. Its alpha plays no
        // part here, and faults already listed stay.
        const auto* image = o.get_component<Image>();
        if (image != nullptr && image->enabled() && image->raycast_target && covers(r, canvas) &&
            o.get_component<Button>() == nullptr) {
            elements.clear();
        }
        const auto* raw = o.get_component<RawImage>();
        const bool drawn = (image != nullptr && image->enabled() && image->color.a > 0.05f) ||
                           (raw != nullptr && raw->enabled());
        // Pictures that fill the canvas are left out; one drawn late, such as a tint, would
        // otherwise count as hiding the texts and controls before it.
        if (drawn && !turned && control == nullptr && !control_here(o) && !covers(r, canvas))
            elements.push_back({&o, nullptr, r, false});
        // Only the outermost control is recorded; controls inside it count as its parts.
        if (control == nullptr && control_here(o)) {
            control = &o;
            if (!turned && !covers(r, canvas)) {
                elements.push_back({&o, &o, r, false});
                if (!inside(safe_area(), r))
                    faults.push_back(path_of(o) + " " + describe(whole) + " leaves the safe area " +
                                     describe(safe_area()));
            }
        }
        if (const auto* b = o.get_component<Button>(); b != nullptr && b->enabled()) button = &o;
        if (const auto* label = o.get_component<TextLabel>();
            label != nullptr && label->enabled() && !blank(label->text)) {
            // The whole rectangle goes in, not the clipped one: a text half scrolled out of view
            // still has to fit its own label.
            text(o, *label, whole, control, button, turned, clip);
        }
        UiRect inner = clip;
        // r already lies within clip, so nested masks can only narrow the view.
        if (const auto* mask = o.get_component<RectMask>(); mask != nullptr && mask->enabled())
            inner = r;
        for (std::size_t i = 0; i < o.child_count(); ++i) {
            const SceneObject* child = o.child(i);
            // A nested canvas is left to audit(), which starts a separate walk for it.
            if (child->get_component<Canvas>() != nullptr) continue;
            visit(*child, control, button, turned, inner);
        }
    }

    UiRect safe_area() const {
        return {canvas.min + audit.safe_margin, canvas.max - audit.safe_margin};
    }

    // The layout is done in canvas units, so pixel sizes are divided by scale: at 0.5 the smallest
    // readable size takes twice its number of units. Fit is checked on the unclipped text, the
    // safe area and overlaps on the part that is seen.
    void text(const SceneObject& o, const TextLabel& label, const UiRect& r,
              const SceneObject* control, const SceneObject* button, bool turned,
              const UiRect& clip) {
        const FontFace* face = atlas.face(label.bold);
        if (face == nullptr) {
            faults.push_back(path_of(o) + ": no font to measure \"" + label.text + "\"");
            return;
        }
        // As the painter draws it at this window's size: never below the smallest readable.
        const TextBlock block =
            face->lay_out(label.text, TextLabel::drawn_size(label.font_size, scale) / scale,
                          label.align, r, TextLabel::min_pixels / scale);
        const std::string what = path_of(o) + " \"" + label.text + "\" " + describe(block.bounds);
        if (!inside(r, block.bounds)) faults.push_back(what + " spills out of " + describe(r));
        if (button != nullptr) {
            UiRect room = button->get_component<RectTransform>()->canvas_rect(canvas);
            room.min.x += audit.caption_padding;
            room.max.x -= audit.caption_padding;
            if (!inside(room, block.bounds))
                faults.push_back(what + " crowds the sides of " + path_of(*button));
        }
        // From here on the place on the canvas matters, and a turned text is not drawn where its
        // rectangle says.
        if (turned) return;
        const UiRect seen = intersection(block.bounds, clip);
        if (!overlap(seen, clip)) return;
        if (!inside(safe_area(), seen))
            faults.push_back(what + " leaves the safe area " + describe(safe_area()));
        elements.push_back({&o, control, seen, true});
    }

    void overlaps() {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                // a was collected before b, so it is drawn under b.
                const Element& a = elements[i];
                const Element& b = elements[j];
                // A control's own captions and parts sit on it by design; two texts of one
                // control must still stay apart.
                if (a.control != nullptr && a.control == b.control && !(a.text && b.text)) continue;
                // What a panel holds lies on it.
                if (a.object->is_descendant_of(*b.object) || b.object->is_descendant_of(*a.object))
                    continue;
                // Pictures may layer, and anything may lie on a picture drawn before it;
                // a picture drawn over a text or a control hides it.
                const bool a_picture = !a.text && a.control == nullptr;
                if (a_picture) continue;
                if (!overlap(a.rect, b.rect)) continue;
                faults.push_back(path_of(*a.object) + " " + describe(a.rect) + " overlaps " +
                                 path_of(*b.object) + " " + describe(b.rect));
            }
        }
    }
};

}  // namespace

std::vector<std::string> UiLayoutAudit::audit(const Scene& scene, glm::vec2 screen,
                                              const UiAtlas& atlas) const {
    std::vector<std::string> faults;
    for (const Canvas* c : scene.components_of<Canvas>()) {
        if (!c->enabled() || !c->object().active_in_hierarchy()) continue;
        Walk walk{*this,
                  atlas,
                  UiRect{{0.0f, 0.0f}, c->size_for_screen(screen)},
                  c->scale_for_screen(screen),
                  {},
                  faults};
        // The canvas itself is the first clip. The visit must finish before overlaps(), which
        // reads the elements it gathered.
        walk.visit(c->object(), nullptr, nullptr, false, walk.canvas);
        walk.overlaps();
    }
    return faults;
}

}  // namespace test_support
