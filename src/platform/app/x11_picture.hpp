#pragma once

#include "platform/image/texture_image.hpp"

struct SDL_Window;

namespace engine {

// Puts `picture` on an SDL window on X11 with the core protocol, GL left out. False, with
// nothing shown, where that cannot be done: another window system, a window not on the
// screen or not of the picture's size, a visual other than 8 bits a channel, or an error
// from the server. The picture's bytes are reordered for the server either way.
bool show_on_x11_window(SDL_Window* window, TextureImage& picture);

}  // namespace engine
