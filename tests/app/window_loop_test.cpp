#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_keys.hpp"
#include "app/replay_recorder.hpp"
#include "app/window_loop.hpp"
#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/ui/button.hpp"
#include "presentation/art/game_art.hpp"
#include "presentation/tween/ace_tweener.hpp"
#include "sdl_events.hpp"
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

// The real loop in a real window: a click through SDL's queue reaches a button, Escape
// reaches the back hook and the game's poll, and quitting ends the loop with exit code 0.
TEST(WindowLoop, ClicksAndEscapeArriveAndQuittingEndsTheLoop) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        engine::Application app(1, false);
        app.log().set_echo(false);
        int clicks = 0;
        GameArt::add_to_engine();  // before the window lays out the UI atlas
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

// A screen that shows nothing new is not drawn again, and each way something new shows up
// (a tap, a tween, a UI colour, a moved 3D object, the window uncovered) is drawn in the frame
// it happens; the pointer or the focus coming and going draws nothing.
TEST(WindowLoop, AStillScreenIsNotDrawnAndAnyChangeDrawsAtOnce) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        engine::Application app(1, false);
        app.log().set_echo(false);
        GameArt::add_to_engine();  // before the window lays out the UI atlas
        app.register_scene(0, [](engine::Scene& s) {
            window_test_scene::build(s, 20);
            engine::SceneObject* canvas = s.find_by_name("Canvas");
            engine::SceneObject& b =
                window_test_scene::ui(s, *canvas, "Middle", {0.5f, 0.5f}, {0, 0}, {300, 300});
            b.add_component<engine::Image>();
            b.add_component<engine::Button>();
            engine::SceneObject& pulse =
                window_test_scene::ui(s, *canvas, "Pulse", {0.0f, 0.0f}, {80, 80}, {100, 100});
            pulse.add_component<engine::Image>();
            auto& tween = pulse.add_component<AceTweener>();
            tween.selectedType = TweenerType::Scale;
            tween.useScaleAmount = false;
            tween.PlayTweenOnStart = false;
            tween.tweenBegin = {1.0f, 1.0f, 1.0f};
            tween.tweenFinish = {1.5f, 1.5f, 1.0f};
            tween.timetoFinishTween = 0.2f;
        });
        app.load_scene(0);
        int frame = 0;
        std::string drawn;  // one letter a frame: D drawn, . not
        // What each frame does before it is stepped; a pushed event arrives the frame after.
        const auto act = [&app](int f) {
            const auto find = [&app](const char* name) { return app.scene()->find_by_name(name); };
            switch (f) {
                case 10:
                    push_mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
                    break;
                case 15:
                    push_mouse(SDL_MOUSEBUTTONUP, 320, 180);
                    break;
                case 20:
                    find("Pulse")->get_component<AceTweener>()->beginTween();
                    break;
                case 46:
                    // The pointer and the focus leave the picture as it was.
                    push_window(SDL_WINDOWEVENT_ENTER);
                    push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
                    break;
                case 50:
                    find("Middle")->get_component<engine::Image>()->color.g = 0.2f;
                    break;
                case 55:
                    find("Car")->transform().set_local_position({0.3f, 0.0f, 0.0f});
                    break;
                case 56:
                    // Uncovered: what was there is gone.
                    push_window(SDL_WINDOWEVENT_EXPOSED);
                    break;
                case 60:
                    engine::app().request_quit();
                    break;
                default:
                    break;
            }
        };
        WindowOptions options;
        options.settings.window_width = 640;
        options.settings.window_height = 360;
        options.before_frame = [&] { act(++frame); };
        options.after_frame = [&drawn](bool d) { drawn += d ? 'D' : '.'; };
        if (const int loop = run_windowed(app, options); loop != 0) return 10 + loop;
        // Frame n is drawn[n - 1]. The tween runs 0.2 s from frame 20; at 60 frames a second
        // (or slower on a busy machine) it is over well before frame 45. It moves from the frame
        // it begins in.
        const auto at = [&drawn](int f) { return drawn.at(static_cast<std::size_t>(f - 1)); };
        if (drawn.size() < 59 || at(1) != 'D') return 2;
        for (int f : {6,  7,  8,  9,  10, 12, 13, 14, 15, 17, 18, 19,
                      46, 47, 48, 49, 51, 52, 53, 54, 56, 58, 59}) {
            if (at(f) != '.') return 100 + f;
        }
        for (int f : {11, 16, 20, 21, 22, 50, 55, 57}) {
            if (at(f) != 'D') return 200 + f - 10;
        }
        return 0;
    });
    EXPECT_EQ(rc, 0) << "10+: the loop failed; 2: the first frame; 100 + n: still frame n "
                        "was drawn; 200 + n - 10: changed frame n was not";
}

// What the window was about to show, read before each swap.
struct Shown {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    void read() {
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &size.x, &size.y);
        rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Whether every pixel is `rgb` (8 bits a channel, within one level).
    bool all(glm::ivec3 rgb) const {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(rgba[i + c] - rgb[c]) > 1) return false;
            }
        }
        return !rgba.empty();
    }
};

struct Driver {
    const char* name;
    bool parallel;  // offers GL_KHR_parallel_shader_compile
};

void PrintTo(const Driver& d, std::ostream* os) {
    *os << d.name;
}

class WindowLoopFirstFrames : public ::testing::TestWithParam<Driver> {};

// The start screen's first frame is its backdrop's colour alone, a clear that needs no
// shader; the next is the whole screen drawn with GL, although nothing changed; then a still
// screen draws nothing until the window is uncovered, which draws the same screen again.
// The UI's program is handed to the driver before the first frame or after it, as the
// driver can build it (llvmpipe offers to build on threads of its own but compiles in the
// caller, so it is handed the program after the first frame either way).
TEST_P(WindowLoopFirstFrames, AreTheBackdropsClearThenTheWholeScreen) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const bool parallel = GetParam().parallel;
    const int rc = run_in_child([parallel] {
        if (!parallel) setenv("MESA_EXTENSION_OVERRIDE", "-GL_KHR_parallel_shader_compile", 1);
        engine::Application app(1, false);
        app.log().set_echo(false);
        app.register_scene(0, window_test_scene::build_start_screen);
        app.load_scene(0);
        std::string drawn;
        std::vector<Shown> shown;
        int frame = 0;
        WindowOptions options;
        options.settings.window_width = 640;
        options.settings.window_height = 360;
        options.before_frame = [&] {
            if (++frame == 6) push_window(SDL_WINDOWEVENT_EXPOSED);
            if (frame == 9) engine::app().request_quit();
        };
        options.before_swap = [&shown] { shown.emplace_back().read(); };
        options.after_frame = [&drawn](bool d) { drawn += d ? 'D' : '.'; };
        if (const int loop = run_windowed(app, options); loop != 0) return 10 + loop;
        if (drawn.rfind("DD....D.", 0) != 0 || shown.size() != 3) return 2;
        const glm::ivec3 backdrop =
            glm::ivec3(glm::round(window_test_scene::start_screen_backdrop * 255.0f));
        if (shown[0].size != glm::ivec2(640, 360) || !shown[0].all(backdrop)) return 3;
        // The title and the bar over the backdrop, whose colour is at the corner.
        if (shown[1].all(backdrop) ||
            !std::equal(shown[1].rgba.begin(), shown[1].rgba.begin() + 3, shown[0].rgba.begin())) {
            return 4;
        }
        return shown[1].rgba == shown[2].rgba ? 0 : 5;
    });
    EXPECT_EQ(rc, 0) << "10+: the loop failed; 2: frames other than clear, screen, still, "
                        "uncovered; 3: the first was not the backdrop's colour alone; 4: the "
                        "second was not the screen; 5: drawn again, it came out otherwise";
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowLoopFirstFrames,
                         ::testing::Values(Driver{"BuildingOnThreadsOfItsOwn", true},
                                           Driver{"BuildingAsAsked", false}),
                         [](const ::testing::TestParamInfo<Driver>& i) {
                             return std::string(i.param.name);
                         });

// A UI program the driver will not build (here, a GLSL version it refuses) ends the loop
// after the first frame, the clear, with the exit code of a failed start and the reason in
// the log.
TEST(WindowLoop, AUiProgramThatDoesNotBuildEndsTheLoopWithCode3) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
        setenv("MESA_GLSL_VERSION_OVERRIDE", "150", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::Application app(1, false);
        app.log().set_echo(false);
        app.register_scene(0, window_test_scene::build_start_screen);
        app.load_scene(0);
        std::string drawn;
        int frame = 0;
        WindowOptions options;
        options.settings.window_width = 640;
        options.settings.window_height = 360;
        options.before_frame = [&frame] {
            if (++frame == 20) engine::app().request_quit();
        };
        options.after_frame = [&drawn](bool d) { drawn += d ? 'D' : '.'; };
        const int loop = run_windowed(app, options);
        if (loop != 3) return 10 + loop;
        if (drawn != "D") return 2;
        for (const auto& line : app.log().lines()) {
            if (line.text.rfind("Renderer: ui vertex shader:", 0) == 0) return 0;
        }
        return 3;
    });
    EXPECT_EQ(rc, 0) << "10+: the loop ended with another code (10 + code); 2: frames other "
                        "than the clear before it ended; 3: no line saying why";
}

// A recording of play in the window has its header, one step a frame, and the click and
// the Escape where they happened; --replay plays such files back (tests/app/replay_test.cpp).
TEST(WindowLoop, ARecordingHasEveryFrameAndTheInputBetweenThem) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const std::string dir = unique_temp_dir("conedrive_window_record");
    ASSERT_FALSE(dir.empty());
    const std::string file = dir + "/play.rep";
    const int rc = run_in_child([&file] {
        engine::Application app(5, false);
        app.log().set_echo(false);
        GameArt::add_to_engine();  // before the window lays out the UI atlas
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 20); });
        app.load_scene(0);
        std::string error;
        auto recorder = ReplayRecorder::create(file, error);
        if (!recorder) return 5;
        recorder->begin(app, 5, ReplayRecorder::Mode::window);
        int frame = 0;
        WindowOptions options;
        options.settings.window_width = 640;
        options.settings.window_height = 360;
        options.recorder = recorder.get();
        options.before_frame = [&] {
            if (++frame == 3) push_mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
            if (frame == 4) push_mouse(SDL_MOUSEBUTTONUP, 320, 180);
            if (frame == 5) push_key(SDL_SCANCODE_ESCAPE);
            if (frame == 10) engine::app().request_quit();
        };
        if (run_windowed(app, options) != 0) return 2;
        return recorder->finish(error) ? 0 : 3;
    });
    ASSERT_EQ(rc, 0) << "2: the loop failed; 3: the file; 5: no recorder";
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove_all(dir);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], ReplayRecorder::magic);
    EXPECT_EQ(lines[2], "seed 5");
    EXPECT_EQ(lines[3], "mode window");
    std::string order;
    for (const auto& line : lines) {
        if (line.rfind("step ", 0) == 0) order += "s";
        if (line.rfind("pointer press -1 ", 0) == 0) order += "P";
        if (line.rfind("pointer release -1 ", 0) == 0) order += "R";
        if (line == "back") order += "B";
    }
    // Events are read before the frame they arrive at: pushed before frame 3's step, the
    // press is read ahead of frame 4's.
    EXPECT_EQ(order, "sssPsRsBsssss") << order;
}

// `app` on the small test scene, quiet, and the options of a 640x360 window for it.
WindowOptions small_window(engine::Application& app) {
    app.log().set_echo(false);
    GameArt::add_to_engine();  // before the window lays out the UI atlas
    app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 20); });
    app.load_scene(0);
    WindowOptions options;
    options.settings.window_width = 640;
    options.settings.window_height = 360;
    return options;
}

// The window as the player leaves it is handed back for the next start: a new size, or
// fullscreen with the size it had before; a window left as it opened hands back nothing.
struct WindowLeft {
    const char* name;
    void (*act)();         // on frame 3
    const char* expected;  // "WxH" plus " fullscreen" and " at X,Y"; empty: not called
};

void PrintTo(const WindowLeft& c, std::ostream* os) {
    *os << c.name;
}

class WindowLoopLeft : public ::testing::TestWithParam<WindowLeft> {};

TEST_P(WindowLoopLeft, HandsBackTheWindowAsLeft) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const WindowLeft& c = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int rc = run_in_child([&c, &fds] {
        engine::Application app(1, false);
        WindowOptions options = small_window(app);
        int frame = 0;
        std::string left;
        options.before_frame = [&] {
            if (++frame == 3) c.act();
            if (frame == 12) engine::app().request_quit();
        };
        options.on_window_left = [&left](const engine::Settings& s) {
            left = std::to_string(s.window_width) + "x" + std::to_string(s.window_height) +
                   (s.fullscreen ? " fullscreen" : "");
            if (s.window_x && s.window_y)
                left += " at " + std::to_string(*s.window_x) + "," + std::to_string(*s.window_y);
        };
        if (const int loop = run_windowed(app, options); loop != 0) return 10 + loop;
        [[maybe_unused]] const ssize_t n = write(fds[1], left.data(), left.size());
        return 0;
    });
    close(fds[1]);
    std::string got;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    close(fds[0]);
    ASSERT_EQ(rc, 0) << "10+: the loop failed";
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowLoopLeft,
    ::testing::Values(
        WindowLeft{"Resized", [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 500); },
                   "800x500"},
        WindowLeft{"Fullscreen", [] { push_key(SDL_SCANCODE_F11); }, "640x360 fullscreen"},
        // The window itself goes no smaller than the smallest size a settings file holds.
        WindowLeft{"ResizedBelowTheSmallest",
                   [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 200, 100); }, "320x320"},
        WindowLeft{"Moved", [] { SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 40, 30); },
                   "640x360 at 40,30"},
        WindowLeft{"AsItOpened", [] {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// F12 saves the frame on screen to the pictures folder, even a still one, under a name of
// its own each time, and says where.
TEST(WindowLoop, F12SavesAPictureOfTheWindow) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const std::string folder = unique_temp_dir("conedrive_pictures");
    ASSERT_FALSE(folder.empty());
    const int rc = run_in_child([&folder] {
        engine::Application app(1, false);
        WindowOptions options = small_window(app);
        int frame = 0;
        options.screenshot_folder = std::filesystem::path(folder) / "Pictures";
        options.before_frame = [&] {
            ++frame;
            if (frame == 10 || frame == 11) push_key(SDL_SCANCODE_F12);
            if (frame == 16) engine::app().request_quit();
        };
        if (const int loop = run_windowed(app, options); loop != 0) return 10 + loop;
        int said = 0;
        for (const auto& line : app.log().lines()) {
            said += line.text.rfind("Saved a screenshot to " + options.screenshot_folder.string(),
                                    0) == 0;
        }
        return said == 2 ? 0 : 3;
    });
    EXPECT_EQ(rc, 0) << "10+: the loop failed; 3: not said twice in the log";
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(folder) / "Pictures")) {
        pictures.push_back(entry.path());
    }
    ASSERT_EQ(pictures.size(), 2u);
    for (const auto& picture : pictures) {
        std::ifstream in(picture, std::ios::binary);
        std::string header(24, '\0');
        in.read(header.data(), 24);
        EXPECT_EQ(header.substr(1, 3), "PNG");
        const auto be32 = [&header](int at) {
            return (static_cast<unsigned char>(header[at]) << 24) |
                   (static_cast<unsigned char>(header[at + 1]) << 16) |
                   (static_cast<unsigned char>(header[at + 2]) << 8) |
                   static_cast<unsigned char>(header[at + 3]);
        };
        EXPECT_EQ(be32(16), 640);
        EXPECT_EQ(be32(20), 360);
    }
    std::filesystem::remove_all(folder);
}

// Under a bare X server no window manager acts on a fullscreen request, so the window keeps
// its size while SDL reports the display's. The game must go on drawing and laying out for the
// window it has: an interstitial's close button lies inside it and takes the tap, and Escape
// closes the advert once it may be closed, not before.
TEST(WindowLoop, FullscreenWithoutAWindowManagerKeepsTheScreenInTheWindow) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const int rc = run_in_child([] {
        // A server of our own: the display the tests share may have a window manager.
        pid_t server = -1;
        const std::string display =
            WindowTestDisplay::spawn_xvfb(WindowTestDisplay::find_xvfb(), server);
        if (display.empty()) return 9;
        setenv("DISPLAY", display.c_str(), 1);
        engine::Application app(1, false);
        app.set_ads(
            std::make_unique<engine::SimulatedAdService>(app, engine::AdConfig::defaults()));
        auto& ads = static_cast<engine::SimulatedAdService&>(*app.ads());
        WindowOptions options = small_window(app);
        options.settings.window_width = 1280;
        options.settings.window_height = 720;
        options.on_back = game_back_key;
        const glm::ivec2 window{1280, 720};
        // The close button's middle in the window's units, rows from the top.
        const glm::vec2 middle = engine::AdOverlayView::close_rect(glm::vec2(window)).center();
        const glm::ivec2 close(middle.x, static_cast<float>(window.y) - middle.y);
        glm::ivec4 viewport{0};
        int frame = 0;
        int step = 0;  // how far the checks got
        int since = 0;
        options.before_frame = [&] {
            ++frame;
            ++since;
            const bool up = ads.full_screen_showing();
            const bool closable = up && ads.overlay()->closable();
            if (frame == 3) push_key(SDL_SCANCODE_F11);
            if (frame == 8 && step == 0) {
                ads.show_interstitial(2);
                step = 1;
                since = 0;
            } else if (step == 1 && since == 3) {
                push_key(SDL_SCANCODE_ESCAPE);  // too early: the close is still a countdown
            } else if (step == 1 && since == 6 && up) {
                step = 2;
            } else if (step == 2 && closable) {
                push_mouse(SDL_MOUSEBUTTONDOWN, close.x, close.y);
                push_mouse(SDL_MOUSEBUTTONUP, close.x, close.y);
                step = 3;
                since = 0;
            } else if (step == 3 && since == 3 && !up) {
                ads.show_interstitial(2);
                step = 4;
            } else if (step == 4 && closable) {
                push_key(SDL_SCANCODE_ESCAPE);
                step = 5;
                since = 0;
            } else if (step == 5 && since == 3 && !up) {
                step = 6;
                engine::app().request_quit();
            }
            if (frame == 1200) engine::app().request_quit();
        };
        options.before_swap = [&] {
            if (frame > 5) glGetIntegerv(GL_VIEWPORT, &viewport.x);
        };
        const int loop = run_windowed(app, options);
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        if (loop != 0) return 10 + loop;
        if (viewport != glm::ivec4(0, 0, window)) return 2;
        return step == 6 ? 0 : 20 + step;
    });
    EXPECT_EQ(rc, 0) << "9: no Xvfb; 10+: the loop failed; 2: not drawn for the window's size; "
                        "20 + n: stuck after check n (1 shown, 2 early Escape ignored, 3 closable, "
                        "4 the tap closed it, 5 closable again)";
}

}  // namespace
