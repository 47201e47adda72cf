#include <gtest/gtest.h>

#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"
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
        app_.shutdown();
        engine::ClassFieldBase::reset_all();
    }

    void build(engine::Scene& scene) {
        gm = &scene.create_object("GameManager").add_component<Gamemng>();
        screen = &scene.create_object("MainLoadingScreen");
        SceneObject& bar_object = scene.create_object("Bar", screen);
        bar = &bar_object.add_component<engine::Image>();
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
        loading->set_enabled(true);
        screen->set_active(true);
    }

    engine::Application app_{1, true};
    Gamemng* gm = nullptr;
    SceneObject* screen = nullptr;
    engine::Image* bar = nullptr;
    Mainloading* loading = nullptr;
    Animation* animation = nullptr;
    Delayin* delay = nullptr;
};

TEST_F(MainLoadingScreen, HoldsTheAnimationsWhileUpAndStartsThemLater) {
    app_.run_headless_frames(200);  // the first Delayin hold runs out
    ASSERT_TRUE(animation->enabled());
    open();
    EXPECT_FALSE(delay->enabled());
    EXPECT_FALSE(animation->enabled());
    for (int i = 0; i < 1000 && screen->active_self(); ++i) app_.run_headless_frames(1);
    ASSERT_FALSE(screen->active_self());
    EXPECT_TRUE(delay->enabled());
    EXPECT_FALSE(animation->enabled());
    app_.run_headless_frames(148);
    EXPECT_FALSE(animation->enabled());
    app_.run_headless_frames(3);
    EXPECT_TRUE(animation->enabled());
}

TEST_F(MainLoadingScreen, ClosesAtTheThresholdNotAtAFullBar) {
    open();
    int frames = 0;
    while (screen->active_self() && frames < 1000) {
        app_.run_headless_frames(1);
        ++frames;
    }
    // The bar accelerates: about 124 frames at 60 frames a second.
    EXPECT_NEAR(frames, 124, 2);
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.0f);
    EXPECT_FALSE(loading->enabled());
}

TEST_F(MainLoadingScreen, TheFirstLevelLoadMarksTheGameAsPlayedOnce) {
    app_.prefs().set(keys::ismain, 1);
    open();
    app_.run_headless_frames(130);
    EXPECT_EQ(app_.prefs().get(keys::isgamestarted), 2);
    EXPECT_EQ(app_.prefs().get(keys::ismain), 0);
    open();
    app_.run_headless_frames(130);
    EXPECT_EQ(app_.prefs().get(keys::isgamestarted), 2);
}

}  // namespace
