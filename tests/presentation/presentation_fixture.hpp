#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

// A bare scene on the application's clock, stepped frame by frame. The clock starts a
// second in, past the minimum time between two beginnings of a tween.
class PresentationScene : public ::testing::Test {
protected:
    engine::Application app{1, true};
    engine::Scene scene{app.time(), 1};

    void SetUp() override {
        app.log().set_echo(false);
        app.time().advance(1.0f);
    }
    void frame(float seconds = 1.0f / 60.0f) {
        app.time().advance(seconds);
        scene.step_behaviours();
    }
    void run(float seconds, float step = 1.0f / 60.0f) {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i) frame(step);
    }
};
