#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/content_folder.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "scenes/register_scenes.hpp"

// The real game scene as a first launch reaches it right after the privacy terms were
// accepted. Class-wide fields start afresh and are left fresh for the next test.
class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app.log().set_echo(false);
        std::string error;
        const auto content = find_content_folder(error);
        ASSERT_TRUE(content.has_value()) << error;
        register_scenes(app, *content / "levels");
        app.load_scene(1);
        app.run_headless_frames(3);
        ASSERT_EQ(app.scene_index(), 1);
    }
    void TearDown() override {
        app.shutdown();
        engine::ClassFieldBase::reset_all();
    }
    Gamemng& gm() { return *Gamemng::newinstance; }

    engine::Application app{7, true};
};
