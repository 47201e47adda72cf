#include "platform/app/window.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten/html5.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

// Last: Xlib's macros (None, Bool, Status...) would clash with what comes after it.
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#endif

namespace engine {

namespace {

// The window's size as the X server has it. SDL takes a fullscreen request as done and
// reports the display's size, though without a window manager to act on the request the
// window stays as it was; drawing and laying out for SDL's size would then put the right
// and top of the screen outside the window. Nothing where SDL does not draw through X.
std::optional<glm::ivec2> x_server_size(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) == 0) {
        return std::nullopt;
    }
    return glm::ivec2(a.width, a.height);
#else
    static_cast<void>(window);
    return std::nullopt;
#endif
}

// The final 0 in setenv keeps a bus address that is already set. open may call this twice, the
// second time with another driver chosen.
bool init_video(std::string& error) {
    // Without a session bus SDL's D-Bus helpers try to start one by forking, and a fork
    // while other threads allocate can hang the child; a desktop always has a bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    return false;
}

// Wayland, the browser and the offscreen driver place windows themselves.
bool places_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string d = driver;
    return d != "wayland" && d != "emscripten" && d != "offscreen" && d != "dummy";
}

// A corner on none of the displays (one unplugged since) would put the window out of sight.
bool placeable(glm::ivec2 corner) {
    if (!places_windows()) return false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
        if (corner.x >= r.x && corner.y >= r.y && corner.x < r.x + r.w - 32 &&
            corner.y < r.y + r.h - 32)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error,
                                     const std::function<void()>& video_up) {
    std::unique_ptr<Window> w(new Window());
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!init_video(error)) {
        // No display: a screenshot can still be drawn offscreen.
        if (!config.hidden) return nullptr;
        const std::string first = error;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!init_video(error)) {
            error = first + "; offscreen: " + error;
            return nullptr;
        }
    }
    w->video_ = true;
    if (video_up) video_up();

#ifdef __EMSCRIPTEN__
    // WebGL 2, which is GLES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

#ifdef __EMSCRIPTEN__
    // The canvas's pixels are ours to choose (fit_page); SDL would take the full pixel ratio.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const glm::ivec2 at = config.position && placeable(*config.position)
                              ? *config.position
                              : glm::ivec2(SDL_WINDOWPOS_CENTERED);
    w->window_ =
        SDL_CreateWindow(config.title.c_str(), at.x, at.y, config.width > 0 ? config.width : 1280,
                         config.height > 0 ? config.height : 720, flags);
    if (w->window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    if (config.resizable) SDL_SetWindowMinimumSize(w->window_, config.min_width, config.min_height);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_)) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
#endif
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        w->gl_name_ = name;
    }
    w->set_vsync(config.hidden ? 0 : config.vsync_count);
    return w;
}

std::optional<glm::ivec2> Window::position() const {
    if (!places_windows()) return std::nullopt;
    glm::ivec2 p{0};
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    return p;
}

Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    if (const auto real = x_server_size(window_)) return *real;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// On X a window's units are its pixels, and SDL's drawable size is only its own idea of
// the window's size.
glm::ivec2 Window::drawable_size() const {
    if (const auto real = x_server_size(window_)) return *real;
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
    return {w, h};
}

glm::ivec2 Window::page_pixels(glm::dvec2 css, double pixel_ratio, double ratio_cap) {
    if (!(css.x >= 1.0 && css.y >= 1.0)) return {1, 1};
    double scale =
        std::clamp(std::isfinite(pixel_ratio) ? pixel_ratio : 1.0, 1.0, std::max(1.0, ratio_cap));
    const double budget = static_cast<double>(max_page_pixels);
    if (css.x * css.y * scale * scale > budget) {
        scale = std::max(1.0, std::sqrt(budget / (css.x * css.y)));
    }
    return {static_cast<int>(std::lround(css.x * scale)),
            static_cast<int>(std::lround(css.y * scale))};
}

bool Window::fit_page(double ratio_cap) {
#ifdef __EMSCRIPTEN__
    double css_w = 0.0, css_h = 0.0;
    if (emscripten_get_element_css_size("#canvas", &css_w, &css_h) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    const glm::ivec2 want =
        page_pixels({css_w, css_h}, emscripten_get_device_pixel_ratio(), ratio_cap);
    if (want == drawable_size()) return false;
    emscripten_set_canvas_element_size("#canvas", want.x, want.y);
    return true;
#else
    (void)ratio_cap;
    return false;
#endif
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::set_icon(const TextureImage& image) {
    if (image.empty()) return;
    // The surface borrows the image's pixels and SDL keeps its own copy for the icon, so the
    // surface can be freed at once. A row is width * 4 bytes, 256 for a 64-pixel icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;  // only a nicety
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::set_vsync(int count) {
    const int wanted = count < 0 ? 1 : count;
    if (wanted == vsync_) return vsync_;
#ifdef __EMSCRIPTEN__
    // The page's frames follow the display already.
    vsync_ = wanted;
    return wanted;
#endif
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
    vsync_ = wanted;
    return SDL_GL_GetSwapInterval();
}

}  // namespace engine
