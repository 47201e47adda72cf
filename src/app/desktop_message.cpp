#include "app/desktop_message.hpp"

#include <SDL.h>

#include <cstdio>

void show_desktop_message(const std::string& title, const std::string& line) {
    std::fprintf(stderr, "conedrive: %s\n", line.c_str());
    // Fails by itself, and harmlessly, where there is no display to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr);
}
