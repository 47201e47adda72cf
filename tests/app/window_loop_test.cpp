#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window_loop.hpp"
#include "platform/app/application.hpp"
#include "platform/ui/button.hpp"
#include "window_test_display.hpp"
#include "window_test_scene.hpp"

namespace {

void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = 0;
    SDL_PushEvent(&e);
}

void push_key(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

// The real loop in a real window: a click through SDL's queue reaches a button, Escape
// reaches the back hook and the game's poll, and quitting ends the loop with exit code 0.
TEST(WindowLoop, ClicksAndEscapeArriveAndQuittingEndsTheLoop) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        engine::Application app(1, false);
        app.log().set_echo(false);
        int clicks = 0;
        app.register_scene(0, [&clicks](engine::Scene& s) {
            window_test_scene::build(s, 20);
            engine::SceneObject* canvas = s.find_by_name("Canvas");
            engine::SceneObject& b =
                window_test_scene::ui(s, *canvas, "Middle", {0.5f, 0.5f}, {0, 0}, {300, 300});
            b.add_component<engine::Image>();
            b.add_component<engine::Button>().add_listener([&clicks] { ++clicks; });
        });
        app.load_scene(0);
        int backs = 0;
        int frame = 0;
        WindowOptions options;
        options.settings.window_width = 640;
        options.settings.window_height = 360;
        options.on_back = [&backs] { ++backs; };
        options.before_frame = [&] {
            switch (++frame) {
                case 3:
                    push_mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
                    break;
                case 4:
                    push_mouse(SDL_MOUSEBUTTONUP, 320, 180);
                    break;
                case 5:
                    push_key(SDL_SCANCODE_ESCAPE);
                    break;
                case 12:
                    engine::app().request_quit();
                    break;
                default:
                    break;
            }
        };
        const int loop = run_windowed(app, options);
        if (loop != 0) return 10 + loop;
        if (clicks != 1) return 2;
        if (backs != 1) return 3;
        return frame >= 12 ? 0 : 4;
    });
    EXPECT_EQ(rc, 0) << "10+: the loop failed; 2: the click; 3: Escape; 4: too few frames";
}

}  // namespace
