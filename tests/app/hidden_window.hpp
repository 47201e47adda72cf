#pragma once
#include <memory>
#include <string>

#include "platform/app/window.hpp"

// A hidden window of the given size with a current GL 3.3 context, for tests that need GL
// but draw nothing to look at; empty if it could not be made.
inline std::unique_ptr<engine::Window> open_hidden_window(int width, int height) {
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    std::string error;
    return engine::Window::open(config, error);
}
