/*
 * Checks the countdown panels by switching them on and counting headless frames, sixty to a
 * second. A panel is built inactive, and its component starts counting when a test activates it.
 * The tests then look at how long the panel stays up, how far its bar has filled and whether the
 * main menu comes back. Those about Loadingforads first set the current manager, which holds the
 * menu object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/ui/image.hpp"
#include "services/loading/loadingforads.hpp"
#include "services/loading/loadingfornext.hpp"
#include "services/loading/ls.hpp"

namespace {

using engine::SceneObject;

// A scene with one countdown panel and a main menu for the way home to bring back.
class CountdownPanels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app_.log().set_echo(false);
        app_.register_scene(0, [this](engine::Scene& scene) { build(scene); });
        app_.load_scene(0);
        app_.run_headless_frames(1);
    }
    void TearDown() override { engine::ClassFieldBase::reset_all(); }

    void build(engine::Scene& scene) {
        SceneObject& gm_object = scene.create_object("GameManager");
        gm_object.set_active(false);  // only its current instance is needed here
        menu = &scene.create_object("MainMenu");
        menu->set_active(false);
        // Writes the new bar through bar_object, so the caller must hook it up before the next
        // call overwrites it. The bar has to be the panel's first child, because fill() reads
        // child 0.
        auto make_panel = [&scene](const std::string& name,
                                   SceneObject*& bar_object) -> SceneObject& {
            SceneObject& panel = scene.create_object(name);
            bar_object = &scene.create_object("Bar", &panel);
            bar_object->add_component<engine::Image>().fill_amount = 0.0f;
            panel.set_active(false);
            return panel;
        };
        SceneObject* bar = nullptr;
        home = &make_panel("LoadingForAds", bar);
        home->add_component<Loadingforads>().loadingBar = bar->get_component<engine::Image>();
        // Set up like the panel above except for its name, yet the tests expect this one to stay
        // up and that one to close.
        privacy = &make_panel("loading_privacy", bar);
        privacy->add_component<Loadingforads>().loadingBar = bar->get_component<engine::Image>();
        next = &make_panel("LoadingForNext", bar);
        next->add_component<Loadingfornext>().loadingBar = bar->get_component<engine::Image>();
        plain = &make_panel("Plain", bar);
        plain->add_component<Ls>().loadingBar = bar->get_component<engine::Image>();
        manager_ = std::make_unique<Gamemng>();
        manager_->MainMenu = menu;
    }

    void frames(int n) { app_.run_headless_frames(n); }
    float fill(SceneObject* panel) {
        return panel->child(0)->get_component<engine::Image>()->fill_amount;
    }

    engine::Application app_{1, true};
    std::unique_ptr<Gamemng> manager_;  // stands in for the current manager; never attached
    SceneObject* menu = nullptr;
    SceneObject* home = nullptr;
    SceneObject* privacy = nullptr;
    SceneObject* next = nullptr;
    SceneObject* plain = nullptr;
};

TEST_F(CountdownPanels, TheWayHomeEndsAfterThreeSecondsOfGameClockAndShowsTheMenu) {
    Gamemng::newinstance = manager_.get();
    home->set_active(true);
    // 179 frames are just under three seconds and 181 just over, so the panel must close in
    // between.
    frames(179);
    EXPECT_TRUE(home->active_self());
    EXPECT_FALSE(menu->active_self());
    frames(2);
    EXPECT_FALSE(home->active_self());
    EXPECT_TRUE(menu->active_self());
    EXPECT_FLOAT_EQ(fill(home), 0.0f);
}

TEST_F(CountdownPanels, ClosingTheWayHomeEarlyStillShowsTheMenu) {
    Gamemng::newinstance = manager_.get();
    home->set_active(true);
    frames(30);
    EXPECT_GT(fill(home), 0.0f);
    // No frame runs after this, so the switching off itself must show the menu and empty the bar.
    home->set_active(false);
    EXPECT_TRUE(menu->active_self());
    EXPECT_FLOAT_EQ(fill(home), 0.0f);
}

TEST_F(CountdownPanels, ThePrivacyPanelStaysUpAndItsBarKeepsGrowing) {
    Gamemng::newinstance = manager_.get();
    privacy->set_active(true);
    frames(200);
    EXPECT_TRUE(privacy->active_self());
    const float after_countdown = fill(privacy);
    frames(60);
    EXPECT_GT(fill(privacy), after_countdown);
}

TEST_F(CountdownPanels, ReactivatingRestartsTheCountFromTen) {
    next->set_active(true);
    frames(120);
    next->set_active(false);
    next->set_active(true);
    // Without a restart this would be frame 240, past the three seconds; counted from the restart
    // it is 120, and 61 more make 181.
    frames(120);
    EXPECT_TRUE(next->active_self());
    frames(61);
    EXPECT_FALSE(next->active_self());
}

TEST_F(CountdownPanels, AStoppedClockHoldsTheCountdownAndItsBar) {
    next->set_active(true);
    frames(10);
    const float held = fill(next);
    app_.time().set_time_scale(0.0f);
    frames(600);
    EXPECT_TRUE(next->active_self());
    EXPECT_FLOAT_EQ(fill(next), held);
    app_.time().set_time_scale(1.0f);
    // With the ten frames before the stop this makes 185, past the 180 needed; the 600 stopped
    // frames add nothing.
    frames(175);
    EXPECT_FALSE(next->active_self());
}

TEST_F(CountdownPanels, ThePlainBarGrowsForFourSecondsOfRealTime) {
    plain->set_active(true);
    frames(300);
    // A fifth of the bar a second gives 0.8 after four seconds. The last 60 of the 300 frames must
    // add nothing, or the bar would be full.
    EXPECT_NEAR(fill(plain), 0.8f, 0.02f);
    EXPECT_FALSE(plain->get_component<Ls>()->coolingDown);
}

TEST_F(CountdownPanels, ThePlainBarEndsInRealTimeWithTheClockStopped) {
    app_.time().set_time_scale(0.0f);
    plain->set_active(true);
    // 241 frames are just over four real seconds, so the countdown ends, while the bar follows the
    // stopped game clock and stays empty.
    frames(241);
    EXPECT_FALSE(plain->get_component<Ls>()->coolingDown);
    EXPECT_FLOAT_EQ(fill(plain), 0.0f);
}

}  // namespace
