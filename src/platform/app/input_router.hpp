#pragma once
#include <functional>
#include <map>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class Scene;
class Button;
class ScrollBar;
class ScrollRect;
class SteeringWheelControl;
struct DrivingKeys;
struct KeyBindings;

// Turns window events into the game's input:
//  - a mouse button or a finger pressed on a UI button holds it (Button::pressed, which the
//    hold controls read) until released; released over the same button, it is clicked.
//    Fingers are independent, so gas and steering can be held together;
//  - a press on a steering wheel turns it with the pointer, on a scroll bar drags it;
//  - a press inside a scroll view that moves past a few pixels drags its content (and lets
//    go of the button it began on); the mouse wheel scrolls the view under the pointer;
//  - a tap on a button that is shown but not interactable is refused (Button::refuse);
//  - the keyboard fills the driving keys; Escape (or the back key) calls `on_back`.
// Points are window pixels from the bottom-left, as the UI measures them.
class InputRouter {
public:
    // Asked first with every press and release; returning true takes it (an advert's
    // overlay). `down` tells a press from a release.
    std::function<bool(glm::vec2 point, bool down)> overlay_tap;
    std::function<void()> on_back;
    // The window lost the keyboard focus (another window came up, the player switched away)
    // or was hidden (minimised, a browser tab in the background).
    std::function<void()> on_focus_lost;
    // Told of every press, move and release before it is routed, so a recording can play
    // the same pointer events back.
    enum class Pointer { press, move, release };
    std::function<void(Pointer what, long pointer, glm::vec2 point, glm::vec2 screen)> on_pointer;

    // `window` is the window in the units of mouse events, `pixels` its drawable size.
    void handle(const SDL_Event& event, Scene* scene, glm::ivec2 window, glm::ivec2 pixels);

    // The pointer events by hand, for tests and for platforms without SDL events.
    // `pointer` is -1 for the mouse, a finger id otherwise.
    void press(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen);
    void move(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen);
    void release(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen);
    // `notches` up (positive) or down at `point`.
    void wheel(float notches, glm::vec2 point, Scene* scene, glm::vec2 screen);
    // How far, in window pixels, a press moves before it drags the view it lies in.
    static constexpr float drag_threshold = 12.0f;
    void back();

    // Whether `pointer` is free to tilt-steer at `point`: it holds nothing, and it lies on no
    // button, steering wheel or scroll bar, so pressing GAS with the mouse does not steer.
    bool pointer_free(long pointer, glm::vec2 point, const Scene* scene, glm::vec2 screen) const;
    // A mouse position in SDL's window units as the UI measures it (pixels, from the bottom).
    static glm::vec2 from_window(glm::ivec2 mouse, glm::ivec2 window, glm::ivec2 pixels);

    // The driving keys from a keyboard state (SDL scancode-indexed, as SDL_GetKeyboardState)
    // through the player's choice of keys.
    static void fill_driving_keys(const unsigned char* keys, int count, const KeyBindings& bindings,
                                  DrivingKeys& out);

    // Lets go of everything held (the scene is about to change, the window lost focus).
    void release_all();
    // Drops holds on objects that no longer exist in `scene`; call once a frame.
    void forget_missing(Scene* scene);
    std::size_t held_count() const { return held_.size(); }

private:
    struct Hold {
        Button* button = nullptr;
        ScrollBar* bar = nullptr;
        ScrollRect* view = nullptr;  // the scroll view the press lies in
        Button* refused = nullptr;   // a shown, locked button the press began on
        glm::vec2 start{0.0f};
        float start_value = 0.0f;
        bool dragging = false;
        SteeringWheelControl* wheel = nullptr;
        glm::vec2 center{0.0f};   // the wheel's, in window pixels
        float last_angle = 0.0f;  // of the pointer about it, degrees
        float wheel_angle = 0.0f;
        bool overlay = false;
    };
    void let_go(long pointer, glm::vec2 point, Scene* scene, glm::vec2 screen);
    void set_pressed(Button* b);
    void unpress(Button* b);

    std::map<long, Hold> held_;
};

}  // namespace engine
