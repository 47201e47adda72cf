#include "platform/app/x11_picture.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib's default error handler ends the process, and a refused picture is only a slower
// start. Its handlers take no context, so what it saw is kept here, for the one call at a time
// the main thread makes.
bool& x_error() {
    static bool seen = false;
    return seen;
}
int note_error(Display*, XErrorEvent*) {
    x_error() = true;
    return 0;
}

// Where an 8-bit channel sits in a pixel, or -1 for a mask that is not one.
int channel_shift(unsigned long mask) {
    if (mask == 0) return -1;
    const int shift = std::countr_zero(mask);
    return (mask >> shift) == 0xff ? shift : -1;
}

}  // namespace

bool show_on_x11_window(SDL_Window* window, TextureImage& picture) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || picture.empty() || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const ::Window target = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, target, &attributes) == 0 ||
        attributes.map_state != IsViewable || attributes.width != picture.width ||
        attributes.height != picture.height ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
        return false;
    }
    // A direct-colour window's ramps map GL's pixels too, which are written as they are: so
    // are these.
    const int red = channel_shift(attributes.visual->red_mask);
    const int green = channel_shift(attributes.visual->green_mask);
    const int blue = channel_shift(attributes.visual->blue_mask);
    if (red < 0 || green < 0 || blue < 0) return false;
    XImage* image = XCreateImage(display, attributes.visual, attributes.depth, ZPixmap, 0, nullptr,
                                 picture.width, picture.height, 32, 0);
    if (image == nullptr) return false;
    const bool fits = image->bits_per_pixel == 32 && image->bytes_per_line == picture.width * 4;
    if (fits) {
        const bool lsb_first = image->byte_order == LSBFirst;
        std::uint8_t* rgba = picture.rgba.data();
        auto pixel_of = [&](const std::uint8_t* p) {
            return static_cast<unsigned long>(p[0]) << red |
                   static_cast<unsigned long>(p[1]) << green |
                   static_cast<unsigned long>(p[2]) << blue;
        };
        image->data = reinterpret_cast<char*>(rgba);
        XSync(display, False);
        x_error() = false;
        auto* previous = XSetErrorHandler(note_error);
        GC gc = XCreateGC(display, target, 0, nullptr);
        // A menu is mostly its backdrop: that goes as one filled rectangle and only the rest
        // of each row as pixels, a fraction of the bytes of the whole picture.
        std::uint32_t backdrop;
        std::memcpy(&backdrop, rgba, 4);
        XSetForeground(display, gc, pixel_of(rgba));
        XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(picture.width),
                       static_cast<unsigned>(picture.height));
        const auto w = static_cast<std::size_t>(picture.width);
        for (int y = 0; y < picture.height; ++y) {
            std::uint8_t* row = rgba + static_cast<std::size_t>(y) * w * 4;
            auto differs = [&](std::size_t x) {
                return std::memcmp(row + x * 4, &backdrop, 4) != 0;
            };
            std::size_t first = 0, last = w;
            while (first < w && !differs(first)) ++first;
            if (first == w) continue;
            while (!differs(last - 1)) --last;
            // In place: RGBA bytes become the server's 32-bit pixels.
            for (std::size_t x = first; x < last; ++x) {
                const unsigned long pixel = pixel_of(row + x * 4);
                for (int b = 0; b < 4; ++b) {
                    row[x * 4 + b] =
                        static_cast<std::uint8_t>(pixel >> (lsb_first ? 8 * b : 24 - 8 * b));
                }
            }
            XPutImage(display, target, gc, image, static_cast<int>(first), y,
                      static_cast<int>(first), y, static_cast<unsigned>(last - first), 1);
        }
        XFreeGC(display, gc);
        // Until the server has it, it is not on the screen.
        XSync(display, False);
        XSetErrorHandler(previous);
        image->data = nullptr;  // the picture's, not Xlib's to free
    }
    XDestroyImage(image);
    return fits && !x_error();
}

#else

bool show_on_x11_window(SDL_Window*, TextureImage&) {
    return false;
}

#endif

}  // namespace engine
