/*
 * Checks that the loading screen holds back an animation elsewhere in the scene while it is up,
 * and that the delay component starts it only some time after the screen closes. The fixture
 * builds both sides in one scene and sets no pointer between them; open() puts the screen up, and
 * the test then counts frames.
 */
#include <gtest/gtest.h>

#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/ui/image.hpp"
#include "services/loading/delayin.hpp"
#include "services/loading/mainloading.hpp"

namespace {

using engine::SceneObject;

// Stands in for an animation: only its enabled flag matters.
class Animation final : public engine::Component {};

class MainLoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app_.log().set_echo(false);
        app_.register_scene(0, [this](engine::Scene& scene) { build(scene); });
        app_.load_scene(0);
        app_.run_headless_frames(1);
    }
    void TearDown() override {
        // Shutting down comes first, so that components still find the class fields set while they
        // go.
        app_.shutdown();
        engine::ClassFieldBase::reset_all();
    }

    void build(engine::Scene& scene) {
        gm = &scene.create_object("GameManager").add_component<Gamemng>();
        screen = &scene.create_object("MainLoadingScreen");
        SceneObject& bar_object = scene.create_object("Bar", screen);
        bar_object.add_component<engine::Image>();
        loading = &screen->add_component<Mainloading>();
        loading->Loadings = &bar_object;
        loading->gm = gm;
        screen->set_active(false);
        gm->mainloadingscreen = screen;
        SceneObject& banner = scene.create_object("Banner");
        animation = &banner.add_component<Animation>();
        delay = &banner.add_component<Delayin>();
        delay->animation = animation;
    }

    void open() {
        // The component is switched on before its object, so it is already enabled when the screen
        // becomes active.
        loading->set_enabled(true);
        screen->set_active(true);
    }

    engine::Application app_{1, true};
    Gamemng* gm = nullptr;
    SceneObject* screen = nullptr;
    Mainloading* loading = nullptr;
    Animation* animation = nullptr;
    Delayin* delay = nullptr;
};

TEST_F(MainLoadingScreen, HoldsTheAnimationsWhileUpAndStartsThemLater) {
    app_.run_headless_frames(200);  // the first Delayin hold runs out
    ASSERT_TRUE(animation->enabled());
    open();
    // No frame has run since open(), so the hold must take effect at once.
    EXPECT_FALSE(delay->enabled());
    EXPECT_FALSE(animation->enabled());
    // The limit turns a screen that never closes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 1000 && screen->active_self(); ++i) app_.run_headless_frames(1);
    ASSERT_FALSE(screen->active_self());
    EXPECT_TRUE(delay->enabled());
    EXPECT_FALSE(animation->enabled());
    // A fresh hold of about 150 frames: still on after 148, over by 151.
    app_.run_headless_frames(148);
    EXPECT_FALSE(animation->enabled());
    app_.run_headless_frames(3);
    EXPECT_TRUE(animation->enabled());
}

}  // namespace
