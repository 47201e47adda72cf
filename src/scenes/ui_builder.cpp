/*
 * Builds the game's UI objects from a few nested steps. Every object starts in rect, which creates
 * it, puts it on the UI layer and gives it a placement; panel then adds an Image and label a
 * TextLabel, and button, bar, dialog and cone_counter are put together from those two. The upright
 * layout is a second placement stored on the same RectTransform, so it can be set only once the
 * object exists. Callers get back the part they will change later, such as a bar's fill or a
 * counter's label.
 */
#include "scenes/ui_builder.hpp"

#include <algorithm>

#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace {

// The size becomes size_delta, which adds to the span between the anchors. With equal anchors it
// is the plain size; with fill(4) it is -8 on each axis, which takes 4 off every side.
engine::RectPlacement placement_of(const UiPlace& place) {
    engine::RectPlacement p;
    p.anchor_min = place.anchor_min;
    p.anchor_max = place.anchor_max;
    p.anchored_position = place.position;
    p.size_delta = place.size;
    p.pivot = place.pivot;
    return p;
}

}  // namespace

engine::SceneObject& UiBuilder::rect(engine::SceneObject* parent, const std::string& name,
                                     const UiPlace& place) {
    engine::SceneObject& o = scene_->create_object(name, parent);
    o.set_layer(5);  // the UI layer
    // The cast assigns only the RectPlacement part of the new RectTransform, so its other members,
    // such as upright, keep their defaults.
    static_cast<engine::RectPlacement&>(o.add_component<engine::RectTransform>()) =
        placement_of(place);
    return o;
}

engine::SceneObject& UiBuilder::upright(engine::SceneObject& o, const UiPlace& place) {
    // The object must already have a RectTransform, as everything made by rect does; the pointer
    // is used without a check.
    o.get_component<engine::RectTransform>()->upright = placement_of(place);
    return o;
}

engine::SceneObject& UiBuilder::upright(engine::TextLabel& label, const UiPlace& place) {
    return upright(label.object(), place);
}

engine::SceneObject& UiBuilder::canvas(const std::string& name, int sort_order) {
    engine::SceneObject& o = rect(nullptr, name, UiPlace::fill());
    auto& canvas = o.add_component<engine::Canvas>();
    canvas.sort_order = sort_order;
    // Every screen has an upright layout too.
    canvas.upright_reference = {1080.0f, 1920.0f};
    return o;
}

engine::SceneObject& UiBuilder::group(engine::SceneObject& parent, const std::string& name,
                                      const UiPlace& place) {
    return rect(&parent, name, place);
}

engine::SceneObject& UiBuilder::panel(engine::SceneObject& parent, const std::string& name,
                                      const UiPlace& place, glm::vec4 color,
                                      const std::string& sprite) {
    engine::SceneObject& o = rect(&parent, name, place);
    auto& image = o.add_component<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    image.corner_radius = 18.0f;
    return o;
}

engine::TextLabel& UiBuilder::label(engine::SceneObject& parent, const std::string& name,
                                    const UiPlace& place, const std::string& text, float font_size,
                                    glm::vec4 color, bool bold) {
    engine::SceneObject& o = rect(&parent, name, place);
    auto& label = o.add_component<engine::TextLabel>();
    label.text = text;
    label.font_size = font_size;
    label.color = color;
    label.bold = bold;
    return label;
}

engine::SceneObject& UiBuilder::button(engine::SceneObject& parent, const std::string& name,
                                       const UiPlace& place, const std::string& caption,
                                       glm::vec4 color, std::function<void()> on_click) {
    engine::SceneObject& o = panel(parent, name, place, color, "button");
    auto& b = o.add_component<engine::Button>();
    // An empty function tests false, so a button made without a handler gets no listener.
    if (on_click) b.add_listener(std::move(on_click));
    // The caption takes 45% of the button's height, up to 52: a height of 100 gives 45, while 120
    // would give 54 and is cut to 52. A stretched button has a size of zero or less here, which
    // says nothing of its real height, so it gets 40.
    const float font = place.size.y > 0.0f ? std::min(52.0f, place.size.y * 0.45f) : 40.0f;
    // Clear of the sides, so a long caption shrinks before it touches the edges.
    UiPlace inside = UiPlace::fill(6.0f);
    // Only the width changes: fill(6) gave -12 on both axes, and x becomes -40, so the caption
    // stays 20 from the left and right but 6 from the top and bottom.
    inside.size.x = -2.0f * caption_inset;
    label(o, "Text", inside, caption, font, ui_colors::text, true);
    return o;
}

engine::SceneObject& UiBuilder::bar(engine::SceneObject& parent, const std::string& name,
                                    const UiPlace& place, glm::vec4 color) {
    engine::SceneObject& track = panel(parent, name, place, ui_colors::dim, "bar");
    engine::SceneObject& fill = panel(track, "Fill", UiPlace::fill(4.0f), color, "bar");
    auto* image = fill.get_component<engine::Image>();
    image->fill_method = engine::FillMethod::horizontal;
    // The bar starts empty; the caller moves it by setting fill_amount on the returned object's
    // Image.
    image->fill_amount = 0.0f;
    image->raycast_target = false;
    return fill;
}

engine::SceneObject& UiBuilder::dialog(engine::SceneObject& parent, const std::string& name,
                                       glm::vec2 size, const std::string& title) {
    engine::SceneObject& backdrop = panel(parent, name, UiPlace::fill(), ui_colors::backdrop);
    // The box must stay the first object created under the backdrop, because dialog_box finds it
    // as child 0.
    engine::SceneObject& box =
        panel(backdrop, "Dialog", UiPlace::at(ui_anchors::center, {0, 0}, size), ui_colors::dialog);
    // The title's centre is 70 below the top edge and it is 90 high, so it covers 25 to 115 below
    // the edge, with 40 free on each side.
    engine::TextLabel& heading =
        label(box, "Title", UiPlace::at(ui_anchors::top, {0, -70}, {size.x - 80, 90}), title, 64,
              ui_colors::text, true);
    // Upright, a box wider than the window keeps a margin each side; what it holds stays
    // about its middle.
    if (size.x > upright_dialog_width) {
        // A box 1400 wide becomes 1020 on the 1080 canvas, leaving 30 each side, and its title
        // 940. The height stays the same.
        upright(box, UiPlace::at(ui_anchors::center, {0, 0}, {upright_dialog_width, size.y}));
        upright(heading, UiPlace::at(ui_anchors::top, {0, -70}, {upright_dialog_width - 80, 90}));
    }
    backdrop.set_active(false);
    return backdrop;
}

engine::SceneObject& UiBuilder::dialog_box(engine::SceneObject& dialog) {
    // Takes the backdrop that dialog returns. Given the box itself, it would return the title
    // instead.
    return *dialog.child(0);
}

engine::TextLabel& UiBuilder::cone_counter(engine::SceneObject& parent, const std::string& name,
                                           const UiPlace& place) {
    engine::SceneObject& strip = panel(parent, name, place, ui_colors::dialog);
    // Anchored to the middle of the left edge, the icon covers 20 to 90 from that edge.
    panel(strip, "Icon", UiPlace::at({0.0f, 0.5f}, {55, 0}, {70, 70}), ui_colors::primary, "cone");
    return label(strip, "Count", UiPlace::fill(8.0f), "0", 48, ui_colors::gold, true);
}
