/*
 * Keeps one Hold per pointer, mouse or finger, in `held_`, so several can act at once. `handle`
 * turns SDL events into bottom-left pixel points and passes them to `press`, `move` and `release`:
 * `press` decides what the pointer takes, `move` works on that alone, and `let_go` ends it with a
 * click, a refusal or a wheel release. Holds are raw pointers into the scene, so `forget_missing`
 * has to run after objects may have been destroyed and before the next pointer event. Keyboard
 * driving goes its own way, from the key state straight into DrivingKeys.
 */
#include "platform/app/input_router.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/key_bindings.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/vehicle_context.hpp"

namespace engine {

namespace {

// The mouse shares the keys of `held_` with the finger ids.
constexpr long mouse_pointer = -1;

// Degrees counter-clockwise from the right, since y grows upwards here: a point straight above the
// centre gives 90.
float pointer_angle(glm::vec2 center, glm::vec2 p) {
    return glm::degrees(std::atan2(p.y - center.y, p.x - center.x));
}

// Brings a difference of angles into (-180, 180]. A pointer crossing from 179 to -179 degrees
// gives -358, which becomes 2: a small step and not almost a full turn back.
float wrap_degrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d <= -180.0f) d += 360.0f;
    return d;
}

// The nearest T going up the parents, the object itself first, so a press on a label finds the
// button around it. Null in gives null out.
template <class T>
T* on_object_or_above(SceneObject* o) {
    for (; o != nullptr; o = o->parent()) {
        if (auto* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

}  // namespace

void InputRouter::set_pressed(Button* b) {
    if (b != nullptr) b->pressed = true;
}

// The caller must first erase its own hold or clear the button in it; otherwise the loop finds
// that hold and the button stays pressed.
void InputRouter::unpress(Button* b) {
    if (b == nullptr) return;
    for (const auto& [id, hold] : held_) {
        if (hold.button == b) return;  // another finger still holds it
    }
    b->pressed = false;
}

// What a press takes is settled in a fixed order: the overlay, a usable button, a locked button, a
// steering wheel, a scroll bar, and last the bare scroll view. The view is also noted beside any
// of the others, as the press may yet become a drag.
void InputRouter::press(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen) {
    if (on_pointer) on_pointer(Pointer::press, pointer, point, screen);
    // The device follows the latest press even when it lands on nothing.
    if (VehicleContext::exists()) {
        VehicleContext::current().keys.device =
            pointer == mouse_pointer ? InputDevice::mouse : InputDevice::touch;
    }
    // A press from a pointer that still holds something means its release never came. The old hold
    // ends first, as overwriting it would leave its button pressed. `on_pointer` is not told of
    // this implied release.
    if (held_.count(pointer) != 0) let_go(pointer, point, scene, screen);
    if (overlay_tap && overlay_tap(point, true)) {
        // A hold with nothing but the overlay mark sends the matching release to the overlay and
        // keeps it from the scene. It names no component, so `forget_missing` leaves it alone.
        held_[pointer] = Hold{.overlay = true};
        return;
    }
    if (scene == nullptr) return;
    SceneObject* hit = UiHitTest::object_at(*scene, screen, point);
    if (hit == nullptr) return;
    Hold hold;
    hold.start = point;
    if (auto* view = on_object_or_above<ScrollRect>(hit);
        view != nullptr && view->active_and_enabled()) {
        hold.view = view;
        // The drag is measured from this value and from `start`, not from the previous move, so
        // rounding does not add up.
        hold.start_value = view->value();
    }
    if (Button* b = UiHitTest::button_at(*scene, screen, point)) {
        hold.button = b;
    } else if (auto* locked = on_object_or_above<Button>(hit);
               locked != nullptr && locked->active_and_enabled() && !locked->interactable) {
        // Only remembered here; the refusal waits for the release, as a click does, and a drag
        // cancels it.
        hold.refused = locked;
    } else if (auto* wheel = on_object_or_above<SteeringWheelControl>(hit);
               wheel != nullptr && wheel->active_and_enabled()) {
        hold.wheel = wheel;
        hold.center = UiHitTest::screen_rect(wheel->object(), screen).center();
        hold.last_angle = pointer_angle(hold.center, point);
        // Starting from the wheel's present angle means that grabbing it anywhere does not turn
        // it; only later movement of the pointer does.
        hold.wheel_angle = wheel->angle();
        wheel->held = true;
    } else if (auto* bar = hit->get_component<ScrollBar>();
               bar != nullptr && bar->active_and_enabled()) {
        hold.bar = bar;
        // Pressing the bar moves it to that point at once, without waiting for a move.
        bar->set_value(bar->value_at(UiHitTest::screen_rect(bar->object(), screen), point));
    } else if (hold.view == nullptr) {
        // Nothing to hold, so no entry is made and `pointer_free` may still call this pointer
        // free.
        return;
    }
    held_[pointer] = hold;
    set_pressed(hold.button);
}

void InputRouter::move(long pointer, glm::vec2 point, Scene*, glm::vec2 screen) {
    if (on_pointer) on_pointer(Pointer::move, pointer, point, screen);
    auto it = held_.find(pointer);
    // Mouse moves arrive with no button down too; without a hold they end here.
    if (it == held_.end()) return;
    Hold& h = it->second;
    // Exactly 12 pixels is still a press, anything beyond is a drag. Once set, `dragging` stays
    // set even if the pointer comes back to where it began.
    if (h.view != nullptr && !h.dragging && glm::length(point - h.start) > drag_threshold) {
        h.dragging = true;
        Button* let_go = h.button;
        // Cleared before `unpress`, which would otherwise count this very hold as another finger.
        // With no button left in the hold, the later release cannot click.
        h.button = nullptr;
        h.refused = nullptr;
        unpress(let_go);
    }
    if (h.dragging) {
        // The content follows the pointer: pulled up, it shows the rows below.
        const bool upright = screen.y > screen.x;
        const float room = h.view->overflow(upright);
        // Window pixels per layout unit. A view 400 units high shown 800 pixels high has scale 2,
        // so a pull of 100 pixels up is 50 units; with 200 units of overflow the value rises by
        // 0.25. The floor of 1 keeps a flat view from dividing by zero.
        const float scale =
            UiHitTest::screen_rect(h.view->object(), screen).size().y /
            std::max(
                h.view->object().get_component<RectTransform>()->placement(upright).size_delta.y,
                1.0f);
        // Content that fits its view has no overflow, and dividing by it would be meaningless.
        if (room > 0.0f && scale > 0.0f)
            h.view->set_value(h.start_value + (point.y - h.start.y) / scale / room);
    } else if (h.wheel != nullptr) {
        // Clockwise on screen turns right; unwrapping lets a drag go past half a turn.
        const float a = pointer_angle(h.center, point);
        // Pointer angles grow counter-clockwise, hence the minus: going from 90 to 80 degrees adds
        // 10 to the wheel's angle.
        h.wheel_angle -= wrap_degrees(a - h.last_angle);
        h.last_angle = a;
        h.wheel->turn_to(h.wheel_angle);
        // Read back so that the running angle stays the wheel's own, should `turn_to` settle on
        // another than was asked.
        h.wheel_angle = h.wheel->angle();
    } else if (h.bar != nullptr) {
        h.bar->set_value(h.bar->value_at(UiHitTest::screen_rect(h.bar->object(), screen), point));
    }
}

void InputRouter::release(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen) {
    if (on_pointer) on_pointer(Pointer::release, pointer, point, screen);
    let_go(pointer, point, scene, screen);
}

void InputRouter::let_go(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // Copied and erased before anything is called: `unpress` must not find this hold, and a click
    // may change the scene or come back into this router.
    const Hold h = it->second;
    held_.erase(it);
    if (h.overlay) {
        if (overlay_tap) overlay_tap(point, false);
        return;
    }
    if (h.wheel != nullptr) h.wheel->release();
    if (h.refused != nullptr && scene != nullptr) {
        // The pointer has to come up over the same locked button it went down on, as for a click.
        if (SceneObject* at = UiHitTest::object_at(*scene, screen, point);
            at != nullptr && on_object_or_above<Button>(at) == h.refused)
            h.refused->refuse();
    }
    if (h.button != nullptr) {
        // Released before the click, so the click handler finds the button up unless another
        // finger still holds it.
        unpress(h.button);
        if (scene != nullptr && UiHitTest::button_at(*scene, screen, point) == h.button) {
            h.button->click();
        }
    }
}

void InputRouter::wheel(float notches, glm::vec2 point, Scene* scene, glm::vec2 screen) {
    if (scene == nullptr) return;
    SceneObject* hit = UiHitTest::object_at(*scene, screen, point);
    auto* view = on_object_or_above<ScrollRect>(hit);
    if (view == nullptr) {
        // Over the bar beside the view: the view that bar drives.
        for (ScrollRect* v : scene->components_of<ScrollRect>()) {
            // Should several views name the same bar, the last one found scrolls.
            if (hit != nullptr && v->scrollbar == hit) view = v;
        }
    }
    // A notch up moves the content down, back towards its top.
    if (view != nullptr && view->active_and_enabled())
        view->scroll_by(-notches * view->wheel_step, screen.y > screen.x);
}

bool InputRouter::pointer_free(long pointer, glm::vec2 point, const Scene* scene,
                               glm::vec2 screen) const {
    if (held_.count(pointer) != 0) return false;
    if (scene == nullptr) return true;
    if (UiHitTest::button_at(*scene, screen, point) != nullptr) return false;
    // `button_at` comes first; this second look climbs the parents and so also catches locked
    // buttons, wheels and bars hit through a child.
    SceneObject* hit = UiHitTest::object_at(*scene, screen, point);
    return on_object_or_above<Button>(hit) == nullptr &&
           on_object_or_above<SteeringWheelControl>(hit) == nullptr &&
           on_object_or_above<ScrollBar>(hit) == nullptr;
}

// With an 800x600 window drawn at 1600x1200, the mouse at (100, 50) becomes (200, 1100). A window
// without size keeps a ratio of 1 and avoids the division.
glm::vec2 InputRouter::from_window(glm::ivec2 mouse, glm::ivec2 window, glm::ivec2 pixels) {
    const glm::vec2 screen(pixels);
    const glm::vec2 ratio =
        window.x > 0 && window.y > 0 ? screen / glm::vec2(window) : glm::vec2(1.0f);
    return {static_cast<float>(mouse.x) * ratio.x,
            screen.y - static_cast<float>(mouse.y) * ratio.y};
}

void InputRouter::back() {
    if (on_back) on_back();
}

// Nothing is clicked or refused here. The held components are written to, so call it while their
// scene still exists.
void InputRouter::release_all() {
    auto held = std::move(held_);
    // A moved-from map may hold anything valid; this makes sure it is empty.
    held_.clear();
    for (auto& [id, h] : held) {
        if (h.button != nullptr) h.button->pressed = false;
        if (h.wheel != nullptr) h.wheel->release();
    }
}

void InputRouter::forget_missing(Scene* scene) {
    if (held_.empty()) return;
    // Compare addresses only: a hold whose component is gone must not be touched.
    std::vector<const Component*> live;
    // Without a scene the list stays empty, and each hold that names a component is dropped.
    if (scene != nullptr) {
        for (Component* c : scene->components_of<Button>(true)) live.push_back(c);
        for (Component* c : scene->components_of<ScrollBar>(true)) live.push_back(c);
        for (Component* c : scene->components_of<SteeringWheelControl>(true)) live.push_back(c);
        for (Component* c : scene->components_of<ScrollRect>(true)) live.push_back(c);
    }
    auto alive = [&](const Component* c) {
        return c == nullptr || std::find(live.begin(), live.end(), c) != live.end();
    };
    for (auto it = held_.begin(); it != held_.end();) {
        const Hold& h = it->second;
        // One missing component is enough to drop the whole hold.
        if (alive(h.button) && alive(h.bar) && alive(h.wheel) && alive(h.view) &&
            alive(h.refused)) {
            ++it;
        } else {
            it = held_.erase(it);
        }
    }
}

// Writes all five flags each time, so a key that came up since the last call is let go.
void InputRouter::fill_driving_keys(const unsigned char* keys, int count,
                                    const KeyBindings& bindings, DrivingKeys& out) {
    // Scancode 0 stands for no key, as `KeyBindings::always` returns it, and must never read as
    // down.
    auto down = [&](int s) { return s > 0 && s < count && keys[s] != 0; };
    auto held = [&](int action) {
        const std::array<int, 2> fixed = KeyBindings::always(action);
        return down(bindings.key(action)) || down(fixed[0]) || down(fixed[1]);
    };
    out.gas = held(KeyBindings::gas);
    out.brake = held(KeyBindings::brake);
    out.left = held(KeyBindings::left);
    out.right = held(KeyBindings::right);
    out.reverse = held(KeyBindings::reverse);
    // With no driving key down the device stays as it was, so an idle keyboard does not take over
    // from a finger or the mouse.
    if (out.gas || out.brake || out.left || out.right || out.reverse)
        out.device = InputDevice::keys;
    out.gas_key = KeyBindings::key_name(bindings.key(KeyBindings::gas));
    out.reverse_key = KeyBindings::key_name(bindings.key(KeyBindings::reverse));
}

void InputRouter::handle(const SDL_Event& e, Scene* scene, glm::ivec2 window, glm::ivec2 pixels) {
    const glm::vec2 screen(pixels);
    const glm::vec2 ratio =
        window.x > 0 && window.y > 0 ? screen / glm::vec2(window) : glm::vec2(1.0f);
    // SDL measures from the top-left in window units; the UI from the bottom-left in pixels.
    auto from_mouse = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * ratio.x,
                         screen.y - static_cast<float>(y) * ratio.y);
    };
    // SDL gives finger positions as fractions from the top-left: (0.25, 0.2) on 1000x500 pixels
    // becomes (250, 400).
    auto from_finger = [&](float x, float y) {
        return glm::vec2(x * screen.x, (1.0f - y) * screen.y);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event. Skipping those keeps one tap from
            // pressing twice, as a finger and as the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            press(mouse_pointer, from_mouse(e.button.x, e.button.y), scene, screen);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            release(mouse_pointer, from_mouse(e.button.x, e.button.y), scene, screen);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            move(mouse_pointer, from_mouse(e.motion.x, e.motion.y), scene, screen);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign; this turns it back so that up is
            // positive.
            const float notches =
                e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            wheel(notches, from_mouse(e.wheel.mouseX, e.wheel.mouseY), scene, screen);
            break;
        }
        case SDL_FINGERDOWN:
            press(static_cast<long>(e.tfinger.fingerId), from_finger(e.tfinger.x, e.tfinger.y),
                  scene, screen);
            break;
        case SDL_FINGERMOTION:
            move(static_cast<long>(e.tfinger.fingerId), from_finger(e.tfinger.x, e.tfinger.y),
                 scene, screen);
            break;
        case SDL_FINGERUP:
            release(static_cast<long>(e.tfinger.fingerId), from_finger(e.tfinger.x, e.tfinger.y),
                    scene, screen);
            break;
        case SDL_KEYDOWN:
            // Key repeats are left out, so holding the key down goes back once.
            if (e.key.repeat == 0 && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                back();
            }
            break;
        case SDL_WINDOWEVENT:
            // A browser tab that is hidden sends no focus change, only this.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // The releases may never reach a window without focus, so holds end here, before
                // the callback runs.
                release_all();
                if (on_focus_lost) on_focus_lost();
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
