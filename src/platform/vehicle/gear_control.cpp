/*
 * Builds an on-screen gear selector out of plain UI objects and keeps its parts in agreement. The
 * lever's value is the selected gear; the two select methods write it together with the lamps,
 * buttons and rear view, and the button listeners and the toggle go through them. Each update
 * catches a lever that was moved directly, then refreshes the hint texts and hides hints that have
 * served. Parts are found by child index, so the order in which the builder creates them matters.
 */
#include "platform/vehicle/gear_control.hpp"

#include <string>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_context.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace engine {

namespace {
// Child indices under the root, in the order build_gear_control creates them: Background is 0, D
// 1, R 2, ForwardLamp 3, LeverTrack 5 and HintReverse 11. Inserting or reordering a child there
// means changing these too.
constexpr std::size_t forward_fill = 3;
constexpr std::size_t reverse_fill = 4;
constexpr std::size_t lever = 6;
constexpr std::size_t rear_view = 7;
constexpr std::size_t forward_button = 8;
constexpr std::size_t reverse_button = 9;
constexpr std::size_t drive_hint_index = 10;
constexpr std::size_t reverse_hint_index = 11;

// Null when the child is null or lacks the component. Callers test the result, so a selector with
// some parts absent still switches the rest.
template <class T>
T* child_component(const SceneObject& root, std::size_t index) {
    SceneObject* child = root.child(index);
    return child != nullptr ? child->get_component<T>() : nullptr;
}

// Each call directly under the root takes the next child index, so calls in the builder cannot be
// swapped freely.
SceneObject& ui_child(Scene& scene, SceneObject& parent, std::string name, glm::vec2 position,
                      glm::vec2 size) {
    SceneObject& o = scene.create_object(std::move(name), &parent);
    o.set_layer(5);
    o.add_component<RectTransform>().place(glm::vec2(0.5f), position, size);
    return o;
}

Image& add_image(SceneObject& o, std::string sprite, glm::vec4 color) {
    Image& image = o.add_component<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

TextLabel& add_text(SceneObject& o, std::string text, float font_size) {
    TextLabel& label = o.add_component<TextLabel>();
    label.text = std::move(text);
    label.font_size = font_size;
    label.bold = true;
    return label;
}
}  // namespace

// Exactly 0.5 counts as reverse, matching the test in on_update; without a lever the gear reads as
// forward.
bool GearControl::reverse_selected() const {
    const ScrollBar* bar = child_component<ScrollBar>(object(), lever);
    return bar != nullptr && bar->value >= 0.5f;
}

// Hides the button of the gear now selected and offers the other one. The reverse button left
// active is also the mark by which on_update recognizes that the parts show forward.
void GearControl::select_forward() {
    const SceneObject& root = object();
    if (auto* bar = child_component<ScrollBar>(root, lever)) bar->set_value(0.0f);
    if (auto* b = child_component<Button>(root, forward_button)) b->set_interactable(false);
    // Switches the component and not its object, so a rear view whose object was made inactive
    // elsewhere stays hidden.
    if (auto* raw = child_component<RawImage>(root, rear_view)) raw->set_enabled(false);
    if (auto* b = child_component<Button>(root, reverse_button)) b->set_interactable(true);
    if (SceneObject* c = root.child(reverse_button)) c->set_active(true);
    if (SceneObject* c = root.child(forward_button)) c->set_active(false);
    if (auto* fill = child_component<Image>(root, forward_fill)) fill->set_fill_amount(1.0f);
    if (auto* fill = child_component<Image>(root, reverse_fill)) fill->set_fill_amount(0.0f);
}

// Mirror of select_forward: every part set there must be set here to the opposite state, or a gear
// change leaves it behind.
void GearControl::select_reverse() {
    const SceneObject& root = object();
    if (auto* bar = child_component<ScrollBar>(root, lever)) bar->set_value(1.0f);
    if (auto* b = child_component<Button>(root, forward_button)) b->set_interactable(true);
    if (auto* raw = child_component<RawImage>(root, rear_view)) raw->set_enabled(true);
    if (auto* b = child_component<Button>(root, reverse_button)) b->set_interactable(false);
    if (SceneObject* c = root.child(forward_button)) c->set_active(true);
    if (SceneObject* c = root.child(reverse_button)) c->set_active(false);
    if (auto* fill = child_component<Image>(root, forward_fill)) fill->set_fill_amount(0.0f);
    if (auto* fill = child_component<Image>(root, reverse_fill)) fill->set_fill_amount(1.0f);
}

void GearControl::toggle() {
    if (reverse_selected()) {
        select_forward();
    } else {
        select_reverse();
    }
}

void GearControl::on_update() {
    const SceneObject& root = object();
    // A lever dragged past its middle has changed gear: the lamps and buttons follow it.
    if (const auto* bar = child_component<ScrollBar>(root, lever)) {
        // The gear the parts show is read from the reverse button, the gear wanted from the lever.
        // A lever dragged to 0.7 while that button is active calls select_reverse, which also
        // sends the lever on to 1. The flag is read once, so at most one of the two calls runs.
        const SceneObject* forward_look = root.child(reverse_button);
        const bool looks_forward = forward_look != nullptr && forward_look->active_self();
        if (bar->value >= 0.5f && looks_forward) select_reverse();
        if (bar->value < 0.5f && !looks_forward) select_forward();
    }
    SceneObject* drive_hint = root.child(drive_hint_index);
    SceneObject* reverse_hint = root.child(reverse_hint_index);
    // The lever is handled before this, so gear changes work without a context; the hints below
    // are not updated then.
    if (!VehicleContext::exists()) return;
    const DrivingKeys& keys = VehicleContext::current().keys;
    // Texts are rewritten only when the device or a key name differs from the one last seen, not
    // every frame.
    if (keys.device != device_ || keys.gas_key != gas_key_ || keys.reverse_key != reverse_key_) {
        device_ = keys.device;
        gas_key_ = keys.gas_key;
        reverse_key_ = keys.reverse_key;
        const bool by_keys = device_ == InputDevice::keys;
        const bool mouse = device_ == InputDevice::mouse;
        if (auto* text = child_component<TextLabel>(root, drive_hint_index)) {
            // With the keys in hand and a gas key of "W" this reads "Hold W or Up to drive"; mouse
            // and touch share the other wording.
            text->set_text(by_keys ? "Hold " + gas_key_ + " or Up to drive" : "Hold GAS to drive");
        }
        if (auto* text = child_component<TextLabel>(root, reverse_hint_index)) {
            text->set_text(by_keys ? "Tap " + reverse_key_ + " to back up"
                           : mouse ? "Click the arrow to back up"
                                   : "Tap the arrow to back up");
        }
    }
    const VehicleController* car = VehicleController::current;
    // The comparison is signed, so a negative speed does not dismiss this hint.
    if (drive_hint != nullptr && drive_hint->active_self() && car != nullptr &&
        car->speed > driven_off_speed) {
        drive_hint->set_active(false);
    }
    if (reverse_hint != nullptr && reverse_hint->active_self() && reverse_selected()) {
        reverse_hint->set_active(false);
    }
}

// Returns the root with forward selected. The gear reference is taken before the children exist
// because the button listeners need it.
SceneObject& build_gear_control(Scene& scene, SceneObject* parent) {
    SceneObject& root = scene.create_object("GearControl", parent);
    root.set_layer(5);
    root.add_component<RectTransform>().size_delta = glm::vec2(200.0f, 360.0f);
    GearControl& gear = root.add_component<GearControl>();

    const glm::vec4 white(1.0f);
    const glm::vec4 dim(1.0f, 1.0f, 1.0f, 0.35f);

    SceneObject& background = ui_child(scene, root, "Background", {0, 0}, {200, 360});
    add_image(background, "gear_panel", glm::vec4(0.08f, 0.09f, 0.11f, 0.75f)).corner_radius = 24;
    add_text(ui_child(scene, root, "D", {-60, 130}, {60, 60}), "D", 44);
    add_text(ui_child(scene, root, "R", {-60, -130}, {60, 60}), "R", 44);

    Image& forward = add_image(ui_child(scene, root, "ForwardLamp", {-60, 130}, {70, 70}),
                               "gear_lamp", glm::vec4(0.2f, 0.85f, 0.35f, 0.9f));
    // The select methods show or hide a lamp by its fill amount, 1 or 0, so both lamps stay
    // active. They lie over the letters D and R and are kept out of raycasts.
    forward.fill_method = FillMethod::radial;
    forward.raycast_target = false;
    Image& reverse = add_image(ui_child(scene, root, "ReverseLamp", {-60, -130}, {70, 70}),
                               "gear_lamp", glm::vec4(0.95f, 0.3f, 0.2f, 0.9f));
    reverse.fill_method = FillMethod::radial;
    reverse.raycast_target = false;

    add_image(ui_child(scene, root, "LeverTrack", {30, 0}, {36, 300}), "lever_track", dim)
        .raycast_target = false;
    SceneObject& lever_object = ui_child(scene, root, "Lever", {30, 0}, {80, 300});
    lever_object.add_component<ScrollBar>().handle_size = 0.3f;
    add_image(lever_object, "lever_knob", white).raycast_target = false;

    SceneObject& mirror = ui_child(scene, root, "RearView", {0, 420}, {480, 200});
    RawImage& view = mirror.add_component<RawImage>();
    view.texture = "rear_view";
    view.border = 8.0f;

    // The two buttons sit 90 above and 90 below the middle. At 140 high their centres are 180
    // apart, which leaves 40 between them.
    SceneObject& forward_object = ui_child(scene, root, "ForwardButton", {30, 90}, {140, 140});
    add_image(forward_object, "gear_forward", white);
    // The listener holds the component by reference, so the button must not outlive it; both
    // belong to the tree under the root.
    forward_object.add_component<Button>().add_listener([&gear] { gear.select_forward(); });

    SceneObject& reverse_object = ui_child(scene, root, "ReverseButton", {30, -90}, {140, 140});
    add_image(reverse_object, "gear_reverse", white);
    reverse_object.add_component<Button>().add_listener([&gear] { gear.select_reverse(); });

    // The hints sit over the road, where a white guide arrow may pass under them: a dark
    // backing keeps the words readable.
    const glm::vec4 backing(0.05f, 0.06f, 0.08f, 0.72f);
    SceneObject& hint_gas = ui_child(scene, root, "HintGas", {-255, 0}, {290, 96});
    add_image(hint_gas, "", backing).corner_radius = 18;
    add_text(hint_gas, "Hold GAS to drive", 30);
    SceneObject& hint_reverse = ui_child(scene, root, "HintReverse", {-255, 0}, {290, 96});
    add_image(hint_reverse, "", backing).corner_radius = 18;
    add_text(hint_reverse, "Tap the arrow to back up", 30);
    // Both hints occupy the same place, so only the gas hint starts out shown.
    hint_reverse.set_active(false);

    // Has to come after the last child, since it finds the parts by index. Until it runs, both
    // buttons are active and neither lamp has been set for a gear.
    gear.select_forward();
    return root;
}

}  // namespace engine
