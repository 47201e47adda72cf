#pragma once
#include <SDL.h>
#include <epoxy/gl.h>

// The baseline of the windowed figures: a bare SDL window with a GL 3.3 core context, current,
// shown at `width` x `height`; null if it could not be made. Each benchmark opens it in a
// child process of its own, which keeps the window to its end.
inline SDL_Window* open_bare_window(int width = 1280, int height = 720) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext c = w != nullptr ? SDL_GL_CreateContext(w) : nullptr;
    return c != nullptr ? w : nullptr;
}

// One frame of the bare window: a clear and the swap.
inline void bare_window_frame(SDL_Window* w) {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
}

// The bare window at 1280 x 720 clearing and swapping `frames` frames; false if it could not
// be made.
inline bool bare_window_frames(int frames) {
    SDL_Window* w = open_bare_window();
    if (w == nullptr) return false;
    for (int i = 0; i < frames; ++i) bare_window_frame(w);
    glFinish();
    return true;
}
