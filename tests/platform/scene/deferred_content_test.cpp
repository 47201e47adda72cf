#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../engine_fixture.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::Component;
using engine::Contact;
using engine::Scene;
using engine::SceneObject;

// Writes "name:step" for the steps that show when and in which order content comes alive.
class Recorder final : public Component {
public:
    Recorder(std::string name, std::vector<std::string>& out)
        : name_(std::move(name)), out_(&out) {}
    std::function<void()> during_update;
    std::function<void()> on_touch;
    void on_create() override { out_->push_back(name_ + ":create"); }
    void on_enable() override { out_->push_back(name_ + ":enable"); }
    void on_start() override { out_->push_back(name_ + ":start"); }
    void on_update() override {
        out_->push_back(name_ + ":update");
        if (during_update) std::exchange(during_update, nullptr)();
    }
    void on_contact(const Contact&) override {
        if (on_touch) std::exchange(on_touch, nullptr)();
    }

private:
    std::string name_;
    std::vector<std::string>* out_;
};

// "early" and "late" are live roots made before and after "box", whose content (a child
// "inside" with its recorder) is deferred. The box sits under "shelf".
struct Built {
    std::vector<std::string> log;
    int builds = 0;
    SceneObject* shelf = nullptr;
    SceneObject* box = nullptr;
    Recorder* early = nullptr;
};

struct Case {
    const char* name;
    bool shelf_shown;
    bool box_shown;
    // Acts on the scene after its first frame; the log is read after it and after one more
    // frame.
    std::function<void(Scene&, Built&)> act;
    int builds;
    std::vector<std::string> during;
    std::vector<std::string> next_frame;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> comes_alive{"box:create", "box:enable", "inside:create",
                                           "inside:enable"};
// Started in creation order, the content in the place it was deferred at: before "late".
const std::vector<std::string> then_steps{"box:start",  "inside:start",  "early:update",
                                          "box:update", "inside:update", "late:update"};
const std::vector<std::string> steps_without_it{"early:update", "late:update"};

std::vector<Case> cases() {
    return {
        {"activated", true, false, [](Scene&, Built& b) { b.box->set_active(true); }, 1,
         comes_alive, then_steps},
        {"through_its_parent", false, true, [](Scene&, Built& b) { b.shelf->set_active(true); }, 1,
         comes_alive, then_steps},
        {"moved_under_an_active_parent", false, true,
         [](Scene& s, Built& b) { b.box->set_parent(&s.create_object("open shelf")); }, 1,
         comes_alive, then_steps},
        {"left_inactive_under_a_shown_parent",
         false,
         false,
         [](Scene&, Built& b) { b.shelf->set_active(true); },
         0,
         {},
         steps_without_it},
        {"shown_twice",
         true,
         false,
         [](Scene&, Built& b) {
             b.box->set_active(true);
             b.box->set_active(false);
             b.box->set_active(true);
         },
         1,
         {"box:create", "box:enable", "inside:create", "inside:enable", "box:enable",
          "inside:enable"},
         then_steps},
        {"from_an_update",
         true,
         false,
         [](Scene&, Built& b) { b.early->during_update = [&b] { b.box->set_active(true); }; },
         1,
         {},
         // The early one's frame step shows it: too late in that frame for the content's start.
         {"early:update", "box:create", "box:enable", "inside:create", "inside:enable",
          "late:update"}},
        {"from_a_contact", true, false,
         [](Scene& s, Built& b) {
             b.early->on_touch = [&b] { b.box->set_active(true); };
             s.deliver_contact(b.early->object(), *b.shelf, Contact{b.shelf},
                               Contact{&b.early->object()}, false);
         },
         1, comes_alive, then_steps},
        {"destroyed_unbuilt",
         true,
         false,
         [](Scene& s, Built& b) {
             s.destroy(*b.box);
             b.box = nullptr;
         },
         0,
         {},
         steps_without_it},
        {"built_by_hand_and_then_shown", true, false,
         [](Scene&, Built& b) {
             b.box->build_content();
             b.box->set_active(true);
             b.box->build_content();
         },
         1, comes_alive, then_steps},
        {"built_by_hand_and_left_hidden",
         true,
         false,
         [](Scene&, Built& b) { b.box->build_content(); },
         1,
         {},
         steps_without_it},
    };
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class DeferredContent : public ::testing::TestWithParam<Case> {};

TEST_P(DeferredContent, IsBuiltInTheActivationThatFirstShowsIt) {
    const Case& c = GetParam();
    Built b;
    engine_test::TestEngine engine([&](Scene& s) {
        b.early = &s.create_object("early").add_component<Recorder>("early", b.log);
        b.shelf = &s.create_object("shelf");
        b.shelf->set_active(c.shelf_shown);
        b.box = &s.create_object("box", b.shelf);
        b.box->set_active(c.box_shown);
        b.box->add_component<Recorder>("box", b.log);
        b.box->defer_content([&](SceneObject& box) {
            ++b.builds;
            box.scene().create_object("inside", &box).add_component<Recorder>("inside", b.log);
        });
        s.create_object("late").add_component<Recorder>("late", b.log);
    });
    engine.frames(1);
    ASSERT_EQ(b.builds, 0);
    ASSERT_EQ(engine.scene().pending_content(), 1u);
    b.log.clear();

    c.act(engine.scene(), b);
    EXPECT_EQ(b.log, c.during);
    b.log.clear();
    engine.frames(1);
    EXPECT_EQ(b.log, c.next_frame);
    EXPECT_EQ(b.builds, c.builds);
    if (b.box != nullptr) {
        EXPECT_EQ(b.box->content_built(), c.builds > 0);
        EXPECT_EQ(b.box->child_count(), static_cast<std::size_t>(c.builds));
    }
    EXPECT_EQ(engine.scene().pending_content(), c.builds > 0 || b.box == nullptr ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Scene, DeferredContent, ::testing::ValuesIn(cases()), case_name);

// Content deferred on an object that is shown when the scene's build ends is built there,
// created with the rest in hierarchy order and stepped in its place in creation order.
TEST(DeferredContentInABuild, IsBuiltWhenTheBuildEnds) {
    std::vector<std::string> log;
    engine_test::TestEngine engine([&](Scene& s) {
        SceneObject& box = s.create_object("box");
        box.defer_content([&](SceneObject& o) {
            log.push_back("built");
            s.create_object("inside", &o).add_component<Recorder>("inside", log);
        });
        s.create_object("after").add_component<Recorder>("after", log);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"built", "inside:create", "inside:enable",
                                             "after:create", "after:enable", "inside:start",
                                             "after:start", "inside:update", "after:update"}));
    EXPECT_EQ(engine.scene().pending_content(), 0u);
}

// Keys between made and deferred objects run out at once for content deferred inside other
// content; the steps still follow the order in which everything would have been made.
TEST(DeferredContentOrder, NestedContentTakesItsPlaceInCreationOrder) {
    std::vector<std::string> log;
    SceneObject* outer = nullptr;
    SceneObject* hidden = nullptr;
    engine_test::TestEngine engine([&](Scene& s) {
        s.create_object("a").add_component<Recorder>("a", log);
        outer = &s.create_object("outer");
        outer->set_active(false);
        outer->defer_content([&](SceneObject& o) {
            s.create_object("b", &o).add_component<Recorder>("b", log);
            hidden = &s.create_object("hidden", &o);
            hidden->set_active(false);
            hidden->defer_content([&](SceneObject& h) {
                s.create_object("c", &h).add_component<Recorder>("c", log);
            });
            // Shown at once, so built in the same activation as its parent's.
            SceneObject& shown = s.create_object("shown", &o);
            shown.defer_content([&](SceneObject& w) {
                s.create_object("d", &w).add_component<Recorder>("d", log);
            });
            s.create_object("e", &o).add_component<Recorder>("e", log);
        });
        s.create_object("f").add_component<Recorder>("f", log);
    });
    engine.frames(1);
    outer->set_active(true);
    engine.frames(1);
    hidden->set_active(true);
    log.clear();
    engine.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c:start", "a:update", "b:update", "c:update",
                                             "d:update", "e:update", "f:update"}));
    EXPECT_EQ(engine.scene().pending_content(), 0u);
}

}  // namespace
