#pragma once
#include <cmath>
#include <utility>

#include "platform/app/application.hpp"

namespace engine_test {

// A headless application whose scene 0 is what the test builds, stepped only by the game's
// own frame. The scene is loaded by a first frame of no length, so the clocks start at 0.
class TestEngine {
public:
    explicit TestEngine(engine::SceneBuilder build = [](engine::Scene&) {}) {
        app.register_scene(0, std::move(build));
        app.load_scene(0);
        app.frame(0.0f);
    }

    engine::Scene& scene() { return *app.scene(); }
    engine::GameTime& time() { return app.time(); }
    void frames(int n, float seconds = engine::Application::headless_frame_seconds) {
        for (int i = 0; i < n; ++i) app.frame(seconds);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

    engine::Application app{1, true};
};

}  // namespace engine_test
