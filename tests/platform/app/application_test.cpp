/*
 * Checks what the application does at the frame boundary and inside a frame. The tests build small
 * scenes with components that write their callbacks into a list, run headless frames one at a time
 * and compare the list with the expected order. Scene changes and posted calls wait for the next
 * frame, so each test looks both before and after running it. The last test checks which addresses
 * the link opener accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

// Counts creations across all scenes and writes down its own destruction. The builder must set out
// before the object goes, because on_destroy uses it without a check.
class Marker : public engine::Component {
public:
    static inline int loads = 0;  // class-wide: must outlive scene changes
    std::vector<std::string>* out = nullptr;
    void on_create() override { ++loads; }
    void on_destroy() override { out->push_back("destroy " + object().name()); }
};

TEST(ApplicationScenes, LoadingAtTheFrameBoundaryDestroysTheOldSceneAndKeepsClassFields) {
    std::vector<std::string> calls;
    {
        engine::Application app(1, true);
        // Returns a scene builder for the given name. It runs later, when the scene loads, so it
        // keeps the name pointer by value, which is fine for string literals, and refers to the
        // list that outlives the app.
        auto build = [&calls](const char* name) {
            return [&calls, name](engine::Scene& s) {
                s.create_object(name).add_component<Marker>().out = &calls;
            };
        };
        app.register_scene(0, build("consent"));
        app.register_scene(1, build("game"));
        // The counter is static and keeps its value from earlier runs in the same process, so it
        // starts from zero here.
        Marker::loads = 0;
        app.load_scene(0);
        app.run_headless_frames(1);
        EXPECT_EQ(app.scene_index(), 0);
        app.load_scene(1);
        EXPECT_EQ(app.scene_index(), 0);  // not before the next frame
        EXPECT_TRUE(calls.empty());
        app.run_headless_frames(1);
        EXPECT_EQ(app.scene_index(), 1);
        EXPECT_EQ(calls, std::vector<std::string>{"destroy consent"});
        EXPECT_EQ(Marker::loads, 2);
        EXPECT_NE(app.scene()->find_by_name("game"), nullptr);
        // The frame that loaded the scene also advanced its clock by one step of 1/60 s.
        EXPECT_NEAR(app.time().time_since_scene_load(), 1.0 / 60.0, 1e-6);
    }
    // Closing the block destroyed the app and with it the current scene. The list is declared
    // outside because it is still written to at that moment.
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy consent", "destroy game"}));
}

TEST(ApplicationNotifications, ArriveOnTheFrameLoopWhicheverThreadPostedThem) {
    engine::Application app(1, true);
    int delivered = 0;
    std::thread poster([&app, &delivered] { app.post([&delivered] { ++delivered; }); });
    // Once the thread has ended the post has surely been made, so a count of 0 means it is waiting
    // for a frame.
    poster.join();
    EXPECT_EQ(delivered, 0);
    app.run_headless_frames(1);
    EXPECT_EQ(delivered, 1);
}

// Writes down each step of a frame it takes part in.
class FrameSteps : public engine::Component {
public:
    explicit FrameSteps(std::vector<std::string>& out) : out_(&out) {}
    void on_start() override { out_->push_back("start"); }
    void on_update() override { out_->push_back("update"); }
    void on_late_update() override { out_->push_back("late"); }
    void on_contact(const engine::Contact& c) override {
        out_->push_back("contact " + c.other->name());
    }
    void on_disable() override { out_->push_back("disable"); }
    void on_destroy() override { out_->push_back("destroy"); }
    // Destroys its own object in the middle of the frame. The sequence and late steps are still
    // recorded afterwards, so the removal waits until the end of the frame.
    void called() {
        out_->push_back("delayed call");
        scene().destroy(object());
    }
    // Waits for the next frame before it writes, so its entry shows where in a frame waiting
    // sequences are resumed.
    engine::TimedSequence resumed() {
        co_await engine::next_frame();
        out_->push_back("sequence");
    }

private:
    std::vector<std::string>* out_;
};

TEST(ApplicationFrame, RunsEveryKindOfStepInTheOrderOfAFrame) {
    std::vector<std::string> steps;
    engine_test::TestEngine engine([](engine::Scene& s) {
        engine::SceneObject& floor = s.create_object("floor");
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::BoxCollider>().size = glm::vec3(10, 1, 10);
        engine::SceneObject& crate = s.create_object("crate");
        // The floor's top is at -0.5 + 0.5 = 0 and the crate's underside at 0.45 - 0.5 = -0.05, so
        // they overlap by 0.05 from the start and no fall is needed to get a contact.
        crate.transform().set_position({0, 0.45f, 0});  // already pressing on the floor
        crate.add_component<engine::RigidBody>();
        crate.add_component<engine::BoxCollider>().size = glm::vec3(1.0f);
    });
    engine::SceneObject& crate = *engine.scene().find_by_name("crate");
    FrameSteps& recorder = crate.add_component<FrameSteps>(steps);
    recorder.call_after(0.0, &FrameSteps::called);
    recorder.start_sequence(recorder.resumed());
    engine.app.post([&steps] { steps.push_back("notification"); });
    // Drops anything recorded during the set-up, leaving only the frame below.
    steps.clear();

    // The frame lasts exactly one physics step, so the contact falls into it.
    engine.frames(1, engine::PhysicsWorld::fixed_step);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"contact floor", "notification", "start", "update",
                                        "delayed call", "sequence", "late", "disable", "destroy"}));
    EXPECT_EQ(engine.scene().find_by_name("crate"), nullptr);
}

TEST(LinkOpener, OpensOnlyWebLinks) {
    engine::Log log;
    log.set_echo(false);
    engine::LinkOpener links(log);
    EXPECT_TRUE(links.open("https://conedrive.example/privacy"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(links.open("HTTP://example.com/a?b=c"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x",
                            "https://a b", "market://details?id=x", "; rm -rf /"}) {
        EXPECT_FALSE(links.open(bad)) << bad;
    }
    EXPECT_EQ(links.opened().size(), 2u);
    // Seven links were refused and the log has seven lines.
    EXPECT_EQ(log.lines().size(), 7u);
}

}  // namespace
