#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

// A bare scene of a headless application, stepped frame by frame. The clock starts a
// second in, past the minimum time between two beginnings of a tween.
class PresentationScene : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    engine::Application& app = engine.app;
    engine::Scene& scene = engine.scene();

    void SetUp() override {
        app.log().set_echo(false);
        frame(1.0f);
    }
    void frame(float seconds = 1.0f / 60.0f) { engine.frames(1, seconds); }
    void run(float seconds, float step = 1.0f / 60.0f) {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i) frame(step);
    }
};
