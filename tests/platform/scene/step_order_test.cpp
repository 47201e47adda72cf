/*
 * Checks that components step in creation order, whatever was switched on or off before or during
 * the frame. Each row of the table holds an action on three steppers and the names expected in the
 * two frames after it. The steppers log to one vector owned by the test, which is cleared before
 * the action and between the frames, so each comparison covers a single frame. A row either
 * switches components at once or leaves a hook in a stepper that does it in the middle of the next
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.hpp"

namespace {

using engine::Component;

// Frame steps keep creation order however and whenever components become live; a step
// can switch another component on or off, which counts this frame only if that one comes
// later in creation order.
class Stepper final : public Component {
public:
    Stepper(std::string name, std::vector<std::string>& out) : name_(std::move(name)), out_(&out) {}
    // Set by a row to act from inside a step; runs once, in the next step of this component.
    std::function<void()> during_update;
    void on_update() override {
        out_->push_back(name_);
        // The exchange empties the member before the call, so the hook acts in one frame only and
        // the frame after shows its lasting effect.
        if (during_update) std::exchange(during_update, nullptr)();
    }

private:
    std::string name_;
    std::vector<std::string>* out_;
};

// Has no on_update and logs nothing; it only takes up places in creation order.
class Silent final : public Component {};

struct Case {
    const char* name;
    // Gets the three steppers a, b, c (made in that order) after their first frame.
    void (*act)(Stepper& a, Stepper& b, Stepper& c);
    std::vector<std::string> next_frame;
    std::vector<std::string> frame_after;
};

class StepOrderTest : public ::testing::TestWithParam<Case> {};

TEST_P(StepOrderTest, FollowsCreationOrder) {
    // Declared before the application, so it outlives the steppers that hold a pointer to it.
    std::vector<std::string> out;
    Stepper *a = nullptr, *b = nullptr, *c = nullptr;
    engine::Application app(1, true);
    app.register_scene(1, [&](engine::Scene& s) {
        engine::SceneObject& late_shown = s.create_object("late_shown");
        a = &late_shown.add_component<Stepper>("a", out);
        for (int i = 0; i < 50; ++i) s.create_object("quiet").add_component<Silent>();
        b = &s.create_object("b").add_component<Stepper>("b", out);
        c = &s.create_object("c").add_component<Stepper>("c", out);
    });
    app.load_scene(1);
    app.run_headless_frames(1);
    out.clear();
    GetParam().act(*a, *b, *c);
    app.run_headless_frames(1);
    EXPECT_EQ(out, GetParam().next_frame);
    out.clear();
    app.run_headless_frames(1);
    EXPECT_EQ(out, GetParam().frame_after);
}

INSTANTIATE_TEST_SUITE_P(Changes, StepOrderTest,
                         ::testing::Values(Case{"nothing",
                                                [](Stepper&, Stepper&, Stepper&) {},
                                                {"a", "b", "c"},
                                                {"a", "b", "c"}},
                                           Case{"first_hidden_and_shown_again",
                                                [](Stepper& a, Stepper&, Stepper&) {
                                                    // No frame runs between the two calls. A component
                                                    // put back at the end of a list would give b, c, a
                                                    // here.
                                                    a.object().set_active(false);
                                                    a.object().set_active(true);
                                                },
                                                {"a", "b", "c"},
                                                {"a", "b", "c"}},
                                           Case{"first_enabled_after_the_others",
                                                [](Stepper& a, Stepper& b, Stepper& c) {
                                                    a.set_enabled(false);
                                                    b.set_enabled(false);
                                                    c.set_enabled(false);
                                                    // Switched on in the reverse of creation order;
                                                    // following the order of enabling would give c, b,
                                                    // a.
                                                    c.set_enabled(true);
                                                    b.set_enabled(true);
                                                    a.set_enabled(true);
                                                },
                                                {"a", "b", "c"},
                                                {"a", "b", "c"}},
                                           Case{"later_one_disabled_by_a_step",
                                                [](Stepper& a, Stepper&, Stepper& c) {
                                                    // The capture refers to the stepper itself, not to
                                                    // the parameter, so it still holds when the hook
                                                    // runs after this function has returned.
                                                    a.during_update = [&c] {
                                                        // Runs while a steps: b still follows, c is skipped
                                                        // in this frame and stays off in the next.
                                                        c.set_enabled(false);
                                                    };
                                                },
                                                {"a", "b"},
                                                {"a", "b"}},
                                           Case{"later_one_enabled_by_a_step",
                                                [](Stepper& a, Stepper&, Stepper& c) {
                                                    c.set_enabled(false);
                                                    a.during_update = [&c] { c.set_enabled(true); };
                                                },
                                                {"a", "b", "c"},
                                                {"a", "b", "c"}},
                                           Case{"earlier_one_enabled_by_a_step",
                                                [](Stepper& a, Stepper&, Stepper& c) {
                                                    a.set_enabled(false);
                                                    // By the time c steps, the place of a has passed:
                                                    // the frame logs b, c, and a comes first again in
                                                    // the next one.
                                                    c.during_update = [&a] { a.set_enabled(true); };
                                                },
                                                {"b", "c"},
                                                {"a", "b", "c"}},
                                           Case{"earlier_one_disabled_and_enabled_by_a_step",
                                                [](Stepper& a, Stepper& b, Stepper&) {
                                                    b.during_update = [&a] {
                                                        // a has already stepped when b does this; taking it
                                                        // for a new component would log it twice in the
                                                        // frame.
                                                        a.set_enabled(false);
                                                        a.set_enabled(true);
                                                    };
                                                },
                                                {"a", "b", "c"},
                                                {"a", "b", "c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
