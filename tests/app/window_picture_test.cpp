/*
 * Shows a picture made on the CPU in a real window and reads the window back through Xlib to
 * compare it pixel by pixel. A second check offers pictures that must be refused: one of the wrong
 * size, and one for a hidden window. Both run in a child process and report through exit codes,
 * which the tests turn into messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/window.hpp"
#include "window_test_display.hpp"

// Xlib's macros (None, Status, Bool) clash with GoogleTest's names, so it comes last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

constexpr int width = 64;
constexpr int height = 48;

// Red grows with x and green with y, while blue jumps on the diagonals, so a mirrored, shifted or
// channel-swapped picture does not match.
engine::TextureImage pattern(int w, int h) {
    engine::TextureImage img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.set(x, y, {x / float(w), y / float(h), (x + y) % 3 == 0 ? 1.0f : 0.2f, 1.0f});
        }
    }
    return img;
}

// Gives null when the window cannot be opened; the reason is dropped, and callers report exit code
// 2.
std::unique_ptr<engine::Window> open_window(bool hidden) {
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = hidden;
    config.resizable = false;
    config.vsync_count = 0;
    std::string error;
    return engine::Window::open(config, error);
}

// Exit codes: 0 shown as it is, 2 no window, 3 refused, 4 read back otherwise.
int show_and_read_back() {
    auto window = open_window(false);
    if (!window) return 2;
    const engine::TextureImage want = pattern(width, height);
    // The window gets a copy, since it takes the picture by a reference it could change, and want
    // must stay as it was for the comparison.
    engine::TextureImage picture = want;
    if (!window->show_picture(picture)) return 3;
    SDL_SysWMinfo info;
    // SDL reads the version from the struct before filling it in, so it must be set ahead of the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window->sdl(), &info) != SDL_TRUE) return 2;
    XImage* got = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, width, height,
                            AllPlanes, ZPixmap);
    if (got == nullptr) return 4;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(got, x, y);
            const std::uint8_t* w = &want.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Takes the pixel as red, green and blue from the high byte down: 0x336699 is 0x33,
            // 0x66 and 0x99. Alpha is not compared.
            if (((p >> 16) & 0xff) != w[0] || ((p >> 8) & 0xff) != w[1] || (p & 0xff) != w[2]) {
                ++wrong;
            }
        }
    }
    XDestroyImage(got);
    return wrong == 0 ? 0 : 4;
}

// Exit codes: 0 refused both, 2 no window, 5 took a picture of another size, 6 took one for
// a hidden window.
int refuse_what_cannot_show() {
    auto shown = open_window(false);
    if (!shown) return 2;
    engine::TextureImage small = pattern(width / 2, height);
    if (shown->show_picture(small)) return 5;
    // Closes the first window before the hidden one is opened.
    shown.reset();
    auto hidden = open_window(true);
    if (!hidden) return 2;
    engine::TextureImage picture = pattern(width, height);
    if (hidden->show_picture(picture)) return 6;
    return 0;
}

TEST(WindowPicture, ShowsAPictureDrawnOnTheCpuAsItIs) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the window: " << why;
    const int rc = run_in_child(show_and_read_back);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 3) << "the window refused the picture";
    EXPECT_EQ(rc, 0) << "the window shows other pixels";
}

TEST(WindowPicture, RefusesWhatItCannotShow) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the window: " << why;
    const int rc = run_in_child(refuse_what_cannot_show);
    ASSERT_NE(rc, 2) << "no window";
    EXPECT_NE(rc, 5) << "a picture of another size was shown";
    EXPECT_EQ(rc, 0) << "a hidden window took a picture";
}

}  // namespace
