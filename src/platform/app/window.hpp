#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/image/texture_image.hpp"

struct SDL_Window;

namespace engine {

// What the window should be.
struct WindowConfig {
    std::string title = "Cone Drive";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    // Where the window's top-left corner goes on the desktop, if the desktop lets a window
    // choose and the point lies on one of its displays; otherwise it is centred.
    std::optional<glm::ivec2> position;
    bool resizable = true;
    // A resizable window goes no smaller, so the UI's text stays readable.
    int min_width = 320;
    int min_height = 320;
    bool hidden = false;  // for screenshots: nothing shown, drawing goes to a framebuffer
    int vsync_count = 1;
};

// An SDL window with an OpenGL 3.3 core context current on it. Owns SDL's video subsystem
// while it lives.
class Window {
public:
    // On failure returns nullptr and `error` quotes SDL. With no display to open, a hidden
    // window falls back to SDL's offscreen driver. `video_up` runs once SDL's video has
    // started, before the window and its context are made: SDL's start on X waits on the
    // display server many times and is slowed by other threads at work, while loading the
    // GL driver, the longer part, is not, so work for other threads is best started there.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error,
                                        const std::function<void()>& video_up = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // In window units (mouse coordinates) and in pixels (what GL draws), as the display
    // server has them: each asks it, on X, so a frame asks once.
    glm::ivec2 size() const;
    glm::ivec2 drawable_size() const;
    // In the browser: sizes the canvas's pixels to the page's canvas (which fills the
    // window) times the device's pixel ratio, within page_pixels' caps; true when they
    // changed. Elsewhere nothing, false.
    bool fit_page(double ratio_cap);
    // The canvas's pixels for `css` page units at `pixel_ratio`: at most `ratio_cap` pixels a
    // unit (PageResolution) and about a 1080p frame's worth in all, so a phone's 3x screen or
    // a big tablet keeps its frame rate, but never fewer pixels than page units.
    static glm::ivec2 page_pixels(glm::dvec2 css, double pixel_ratio, double ratio_cap);
    static constexpr long max_page_pixels = 1920L * 1080L;
    // Where the desktop shows the window, where it says (not under Wayland or in a page).
    std::optional<glm::ivec2> position() const;
    void swap();
    // The picture the desktop shows for the window (RGBA, rows from the top).
    void set_icon(const TextureImage& image);
    // Desktop-sized and borderless, or back to the window it was.
    void set_fullscreen(bool on);
    bool fullscreen() const;
    // 0 off, n every n-th refresh; a driver that refuses n falls back to 1. Returns what
    // was applied.
    int set_vsync(int count);
    int vsync() const { return vsync_; }
    SDL_Window* sdl() const { return window_; }
    const std::string& gl_renderer_name() const { return gl_name_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;
    int vsync_ = -2;
    std::string gl_name_;
};

}  // namespace engine
