/*
 * Checks how presses, moves and releases reach the UI controls of a scene, and how keyboard state
 * becomes driving input. The fixture puts a canvas in a test engine's scene and its helpers place
 * controls on it; a test then calls the router directly or hands it SDL events, and looks at the
 * controls afterwards. The router remembers between calls what each pointer id holds, so a press,
 * its moves and its release must share one id. The key tests need no scene: they fill an array
 * indexed by scancode and read the flags that come out.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "../platform/engine_fixture.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/key_bindings.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/hold_control.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"

namespace {

// In pixels, with y counted up from the bottom edge, so {1700, 200} is near the bottom right.
const glm::vec2 screen{1920.0f, 1080.0f};

// A canvas at reference size, so window pixels are canvas units.
class InputRouterTest : public ::testing::Test {
protected:
    // The canvas has to exist before any test body runs, because rect() makes it the parent of
    // whatever it creates.
    InputRouterTest() {
        canvas_ = &scene.create_object("Canvas");
        canvas_->add_component<engine::RectTransform>().stretch();
        canvas_->add_component<engine::Canvas>();
    }
    // Anchored at {0, 0} of a canvas that fills the screen, so `center` is also the point a test
    // presses to hit the middle of the control.
    engine::SceneObject& rect(const char* name, glm::vec2 center, glm::vec2 size) {
        engine::SceneObject& o = scene.create_object(name, canvas_);
        o.add_component<engine::RectTransform>().place({0.0f, 0.0f}, center, size);
        o.add_component<engine::Image>();
        return o;
    }
    // The listener keeps a copy of the pointer, so the caller's counter must outlive every press
    // and release sent to the button. At 200 x 200, a button centred on {500, 500} covers 400 to
    // 600 both ways.
    engine::Button& button(const char* name, glm::vec2 center, int* clicks) {
        auto& b = rect(name, center, {200, 200}).add_component<engine::Button>();
        b.add_listener([clicks] { ++*clicks; });
        return b;
    }

    // Must stay above `scene`: members are initialised in declaration order, and `scene` is bound
    // by calling this engine.
    engine_test::TestEngine engine;
    engine::Scene& scene = engine.scene();
    engine::SceneObject* canvas_ = nullptr;
    engine::InputRouter input;
};

TEST_F(InputRouterTest, APressHoldsAButtonAndAReleaseOverItClicksIt) {
    int clicks = 0;
    engine::Button& b = button("Play", {500, 500}, &clicks);
    input.press(-1, {510, 520}, &scene, screen);
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(clicks, 0);
    // Press and release are at different points, but both lie within 400 to 600, so it counts as a
    // click; the release need not be where the press was.
    input.release(-1, {490, 480}, &scene, screen);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, SlidingOffBeforeLettingGoDoesNotClick) {
    int clicks = 0;
    engine::Button& b = button("Play", {500, 500}, &clicks);
    input.press(3, {500, 500}, &scene, screen);
    input.move(3, {1500, 900}, &scene, screen);
    EXPECT_TRUE(b.pressed);  // a pedal stays down under a sliding thumb
    // x = 1500 is far beyond the button's right edge at 600. The release still ends the hold,
    // since the hold belongs to finger 3 and not to the place it lifts from, but no click follows.
    input.release(3, {1500, 900}, &scene, screen);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, TwoFingersHoldGasAndSteeringTogether) {
    int clicks = 0;
    engine::Button& gas = button("Gas", {1700, 200}, &clicks);
    engine::Button& left = button("Left", {200, 200}, &clicks);
    // Sits on the button's own object, so holding the button is read as a full input of 1.0 below.
    gas.object().add_component<engine::HoldControl>();
    input.press(1, {1700, 200}, &scene, screen);
    input.press(2, {200, 200}, &scene, screen);
    EXPECT_TRUE(gas.pressed);
    EXPECT_TRUE(left.pressed);
    EXPECT_EQ(gas.object().get_component<engine::HoldControl>()->input(), 1.0f);
    input.release(2, {200, 200}, &scene, screen);
    EXPECT_TRUE(gas.pressed);
    EXPECT_FALSE(left.pressed);
    // Two fingers on one button: it stays down until both are off.
    input.press(4, {1710, 210}, &scene, screen);
    input.release(1, {1700, 200}, &scene, screen);
    EXPECT_TRUE(gas.pressed);
    input.release(4, {1710, 210}, &scene, screen);
    EXPECT_FALSE(gas.pressed);
}

TEST_F(InputRouterTest, ALockedButtonIsNeitherHeldNorClicked) {
    int clicks = 0;
    engine::Button& b = button("Level7", {500, 500}, &clicks);
    // Set before the press, so this covers a button locked from the start, not one locked while
    // held.
    b.interactable = false;
    input.press(-1, {500, 500}, &scene, screen);
    input.release(-1, {500, 500}, &scene, screen);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, AnOverlayTakesTapsBeforeTheGame) {
    int clicks = 0;
    button("Play", {500, 500}, &clicks);
    std::vector<bool> seen;
    // Returning true claims the tap. The hook gets both halves, true for the press and then false
    // for the release, and the button underneath gets neither.
    input.overlay_tap = [&seen](glm::vec2, bool down) {
        seen.push_back(down);
        return true;
    };
    input.press(-1, {500, 500}, &scene, screen);
    input.release(-1, {500, 500}, &scene, screen);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(InputRouterTest, DraggingAroundTheWheelTurnsIt) {
    engine::SceneObject& w = rect("Wheel", {400, 400}, {400, 400});
    auto& wheel = w.add_component<engine::SteeringWheelControl>();
    input.press(-1, {400, 550}, &scene, screen);  // the top of the wheel
    EXPECT_TRUE(wheel.held);
    input.move(-1, {550, 400}, &scene, screen);  // a quarter turn clockwise
    // Clockwise counts as positive: from straight above the centre at {400, 400} to straight right
    // of it is +90.
    EXPECT_NEAR(wheel.angle(), 90.0f, 0.5f);
    // Going by way of the bottom keeps each move a quarter turn, giving 90 + 90 + 90 = 270. From
    // the first and last points alone, the left side would look like 90 the other way, so the turn
    // has to be carried from move to move.
    input.move(-1, {400, 250}, &scene, screen);
    input.move(-1, {250, 400}, &scene, screen);  // past half a turn, still the same way
    EXPECT_NEAR(wheel.angle(), 270.0f, 0.5f);
    input.release(-1, {250, 400}, &scene, screen);
    EXPECT_FALSE(wheel.held);
}

TEST_F(InputRouterTest, DraggingAScrollBarMovesItsValue) {
    engine::SceneObject& o = rect("Scrollbar", {1800, 540}, {40, 800});
    auto& bar = o.add_component<engine::ScrollBar>();
    bar.handle_size = 0.2f;
    input.press(-1, {1800, 540}, &scene, screen);
    EXPECT_NEAR(bar.value, 0.5f, 1e-3f);
    input.move(-1, {1800, 100}, &scene, screen);
    // The bar spans y 140 to 940, so y = 100 is past its lower end: the value stops at 1.0, and it
    // grows downwards.
    EXPECT_NEAR(bar.value, 1.0f, 1e-3f);
}

// The mouse tilts only where it touches no control: over GAS, or holding it down and
// sliding off, it leaves the steer where it was.
TEST_F(InputRouterTest, TheMouseIsFreeToTiltOnlyAwayFromControls) {
    int clicks = 0;
    button("Gas", {1700, 200}, &clicks);
    rect("Wheel", {300, 300}, {300, 300}).add_component<engine::SteeringWheelControl>();
    rect("Backdrop", {960, 900}, {400, 200});  // a picture that takes taps, no control
    // Two things decide the answer: whether a control lies under the point, and whether this
    // pointer already holds one.
    EXPECT_TRUE(input.pointer_free(-1, {960, 540}, &scene, screen));
    EXPECT_TRUE(input.pointer_free(-1, {960, 900}, &scene, screen));
    EXPECT_FALSE(input.pointer_free(-1, {1700, 200}, &scene, screen));
    EXPECT_FALSE(input.pointer_free(-1, {300, 300}, &scene, screen));
    input.press(-1, {1700, 200}, &scene, screen);
    // The same point was free in the first check; only the hold has changed.
    EXPECT_FALSE(input.pointer_free(-1, {960, 540}, &scene, screen)) << "GAS held, slid off";
    EXPECT_TRUE(input.pointer_free(2, {960, 540}, &scene, screen)) << "another finger";
    input.release(-1, {960, 540}, &scene, screen);
    EXPECT_TRUE(input.pointer_free(-1, {960, 540}, &scene, screen));
    // A window of half the pixels' size (a HiDPI screen), measured from the top.
    EXPECT_EQ(engine::InputRouter::from_window({10, 20}, {960, 540}, {1920, 1080}),
              glm::vec2(20.0f, 1040.0f));
}

TEST_F(InputRouterTest, LettingGoOfEverythingAndForgettingDestroyedButtons) {
    int clicks = 0;
    engine::Button& a = button("A", {300, 300}, &clicks);
    button("B", {900, 300}, &clicks);
    input.press(1, {300, 300}, &scene, screen);
    input.press(2, {900, 300}, &scene, screen);
    // Both fingers are still over their buttons, yet letting go this way clicks neither: the
    // shared counter is still 0 at the end.
    input.release_all();
    EXPECT_FALSE(a.pressed);
    EXPECT_EQ(input.held_count(), 0u);

    input.press(2, {900, 300}, &scene, screen);
    // Finger 2 still holds B when B is destroyed. The hold has to be dropped afterwards, or the
    // release below would act on a button that no longer exists.
    scene.destroy(*scene.find_by_name("B"));
    engine.frames(1);
    input.forget_missing(&scene);
    EXPECT_EQ(input.held_count(), 0u);
    input.release(2, {900, 300}, &scene, screen);  // nothing left to touch
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, SdlEventsArriveInUiCoordinates) {
    int clicks = 0;
    engine::Button& b = button("Corner", {100, 100}, &clicks);  // near the bottom-left
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // A 960 x 540 window drawn at twice the pixels; SDL counts from the top.
    e.button.x = 50;
    e.button.y = 540 - 50;
    // x: 50 * 2 = 100. y: 540 - 490 = 50 from the bottom, times 2 = 100. That is the button's
    // centre.
    input.handle(e, &scene, {960, 540}, {1920, 1080});
    EXPECT_TRUE(b.pressed);
    // The rest of the event is reused, so the release lands where the press did and makes a click.
    e.type = SDL_MOUSEBUTTONUP;
    input.handle(e, &scene, {960, 540}, {1920, 1080});
    EXPECT_EQ(clicks, 1);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, not pixels: 100 / 1920 across, and
    // 980 / 1080 down from the top, which is again {100, 100} in UI coordinates.
    f.tfinger.x = 100.0f / 1920.0f;
    f.tfinger.y = 1.0f - 100.0f / 1080.0f;
    input.handle(f, &scene, {960, 540}, {1920, 1080});
    EXPECT_TRUE(b.pressed);

    int backs = 0;
    input.on_back = [&backs] { ++backs; };
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    input.handle(k, &scene, {960, 540}, {1920, 1080});
    k.key.repeat = 1;  // held down: one press only
    input.handle(k, &scene, {960, 540}, {1920, 1080});
    EXPECT_EQ(backs, 1);
}

// Switching away lets go of what is held and tells the game; so does a hidden window (a
// browser tab in the background sends nothing else). The pointer leaving does neither.
TEST_F(InputRouterTest, LosingTheWindowLetsGoAndTellsTheGame) {
    // The flag says whether the event counts as losing the window: if true, the hook is called
    // once and the button comes up; if false, neither happens.
    const std::pair<SDL_WindowEventID, bool> events[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                                                         {SDL_WINDOWEVENT_HIDDEN, true},
                                                         {SDL_WINDOWEVENT_LEAVE, false},
                                                         {SDL_WINDOWEVENT_EXPOSED, false}};
    int clicks = 0;
    engine::Button& gas = button("Gas", {1700, 200}, &clicks);
    for (const auto& [event, lost] : events) {
        int told = 0;
        // Set anew each round, because it refers to a counter that lives for one round only.
        input.on_focus_lost = [&told] { ++told; };
        input.press(3, {1700, 200}, &scene, screen);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        input.handle(e, &scene, {1920, 1080}, {1920, 1080});
        EXPECT_EQ(told, lost ? 1 : 0) << int(event);
        EXPECT_EQ(gas.pressed, !lost) << int(event);
        // After the events that keep the hold, finger 3 is still on the button; the next round
        // must start with nothing held.
        input.release_all();
    }
    EXPECT_EQ(clicks, 0);
}

TEST(InputRouterKeys, TheKeyboardDrivesTheCar) {
    std::vector<unsigned char> keys(SDL_NUM_SCANCODES, 0);
    engine::DrivingKeys out;
    keys[SDL_SCANCODE_W] = 1;
    keys[SDL_SCANCODE_LEFT] = 1;
    keys[SDL_SCANCODE_SPACE] = 1;
    // The empty braces stand for the default bindings, where W is gas, R is reverse and D is
    // right.
    engine::InputRouter::fill_driving_keys(keys.data(), static_cast<int>(keys.size()), {}, out);
    EXPECT_TRUE(out.gas);
    EXPECT_TRUE(out.left);
    EXPECT_TRUE(out.brake);
    EXPECT_FALSE(out.right);
    EXPECT_FALSE(out.reverse);
    keys.assign(keys.size(), 0);
    keys[SDL_SCANCODE_R] = 1;
    keys[SDL_SCANCODE_D] = 1;
    // `out` still has gas set from the call before, so gas reading false below shows that released
    // keys are written too.
    engine::InputRouter::fill_driving_keys(keys.data(), static_cast<int>(keys.size()), {}, out);
    EXPECT_TRUE(out.reverse);
    EXPECT_TRUE(out.right);
    EXPECT_FALSE(out.gas);
    // A short keyboard state (an old SDL) reads as nothing held.
    engine::InputRouter::fill_driving_keys(keys.data(), 4, {}, out);
    // D is still marked as held in the array, but its scancode lies beyond the 4 entries
    // announced, so right goes back to false instead of keeping its earlier true.
    EXPECT_FALSE(out.right);
}

// A key the player chose drives in place of the old one; one taken from another action
// hands that action the old key, and the arrows and Space drive whatever was chosen.
TEST(InputRouterKeys, ARemappedKeyDrives) {
    engine::KeyBindings bindings;
    bindings.assign(engine::KeyBindings::gas, SDL_SCANCODE_G);
    // D belonged to right, so the two swap: left gets D and right gets left's old key, A.
    bindings.assign(engine::KeyBindings::left, SDL_SCANCODE_D);
    bindings.assign(engine::KeyBindings::brake, SDL_SCANCODE_F3);  // kept: no change
    // Up always drives gas, so it is not given to reverse, which keeps R.
    bindings.assign(engine::KeyBindings::reverse, SDL_SCANCODE_UP);
    EXPECT_EQ(bindings.key(engine::KeyBindings::right), SDL_SCANCODE_A);
    EXPECT_EQ(bindings.key(engine::KeyBindings::brake), SDL_SCANCODE_S);
    EXPECT_EQ(bindings.key(engine::KeyBindings::reverse), SDL_SCANCODE_R);
    // Starts from a clear keyboard and fresh flags on each call, so a result depends only on the
    // keys named and the bindings above.
    const auto drive = [&bindings](std::initializer_list<SDL_Scancode> held) {
        std::vector<unsigned char> keys(SDL_NUM_SCANCODES, 0);
        for (SDL_Scancode k : held) keys[k] = 1;
        engine::DrivingKeys out;
        engine::InputRouter::fill_driving_keys(keys.data(), static_cast<int>(keys.size()), bindings,
                                               out);
        return out;
    };
    EXPECT_TRUE(drive({SDL_SCANCODE_G}).gas);
    EXPECT_FALSE(drive({SDL_SCANCODE_W}).gas) << "the old key is free";
    EXPECT_TRUE(drive({SDL_SCANCODE_UP}).gas);
    EXPECT_TRUE(drive({SDL_SCANCODE_D}).left);
    EXPECT_FALSE(drive({SDL_SCANCODE_D}).right);
    EXPECT_TRUE(drive({SDL_SCANCODE_A}).right);
    EXPECT_TRUE(drive({SDL_SCANCODE_SPACE}).brake);
}

}  // namespace
