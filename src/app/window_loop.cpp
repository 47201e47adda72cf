#include "app/window_loop.hpp"

#include "platform/app/application.hpp"

int run_windowed(engine::Application& app, const WindowOptions&) {
    app.log().error("The window is not built yet");
    return 1;
}

int take_screenshot(engine::Application& app, const std::string& out_png, int, int) {
    app.log().error("Screenshots are not built yet: " + out_png);
    return 1;
}
