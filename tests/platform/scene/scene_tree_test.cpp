/*
 * Changes the object tree from inside a component's own hook and checks that the tree comes out
 * whole. Each row of a table holds one change and the tree it must leave, and every row is paired
 * with each of three hooks. The test builds a holder, its child and another object, sets off the
 * hook, runs one frame and compares the tree, written as text, with the row. While the holder is
 * dying, a change that would move, show or add to what is dying must be refused with one error
 * line; destroying something is still allowed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../engine_fixture.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::Component;
using engine::Contact;
using engine::Scene;
using engine::SceneObject;

// The values index the list of names in case_name, so the two orders must match.
enum class Hook { on_destroy, on_disable, on_contact };

struct Objects {
    SceneObject* holder;
    SceneObject* child;
    SceneObject* other;
};

using Change = std::function<void(Scene&, Objects&)>;

// Changes the tree once, from inside the step it is told to wait for.
class TreeChanger : public Component {
public:
    TreeChanger(Hook hook, Change change, Objects& objects)
        : hook_(hook), change_(std::move(change)), objects_(&objects) {}
    void on_destroy() override { run(Hook::on_destroy); }
    void on_disable() override { run(Hook::on_disable); }
    void on_contact(const Contact&) override { run(Hook::on_contact); }

private:
    void run(Hook hook) {
        if (hook != hook_ || done_) return;
        // Set before the change is made, so that a change which sets off the same hook again
        // cannot run twice.
        done_ = true;
        change_(scene(), *objects_);
    }
    Hook hook_;
    Change change_;
    Objects* objects_;
    bool done_ = false;
};

// Roots in order, children in brackets; an object inactive in the hierarchy is in [].
std::string describe(const SceneObject& o) {
    // An inactive holder with two children reads "[holder]([child] [other])". The children get
    // brackets too, as activity is judged through the parents.
    std::string out = o.active_in_hierarchy() ? o.name() : "[" + o.name() + "]";
    if (o.child_count() == 0) return out;
    out += "(";
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        out += (i > 0 ? " " : "") + describe(*o.child(i));
    }
    return out + ")";
}

std::string describe(const Scene& scene) {
    std::string out;
    // A scene without roots gives an empty text, which is what must be left when the dying holder
    // destroys the other object.
    for (const auto& root : scene.roots()) out += (out.empty() ? "" : " ") + describe(*root);
    return out;
}

void no_dying_objects_left(const SceneObject& o) {
    EXPECT_FALSE(o.pending_destroy()) << o.name() << " was left behind";
    for (std::size_t i = 0; i < o.child_count(); ++i) no_dying_objects_left(*o.child(i));
}

struct Row {
    const char* change_name;
    Change change;
    // What the tree is after the frame when the change is made in on_destroy, on_disable
    // and on_contact of the holder; and the object the error line names, if one is written.
    const char* after_destroy;
    // Null means that no error may be logged at all.
    const char* destroy_error;
    const char* after_disable;
    const char* after_contact;
};

struct Case {
    Row row;
    Hook hook;
};

// GoogleTest calls this to show the parameter in its output; without it the case would appear as
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.row.change_name;
}

class TreeChangesInsideSteps : public ::testing::TestWithParam<Case> {};

TEST_P(TreeChangesInsideSteps, LeaveTheTreeWholeAndRefuseWhatTouchesTheDying) {
    const Case& param = GetParam();
    // Declared before the engine so that it outlives the component that keeps a pointer to it.
    Objects objects{};
    engine_test::TestEngine engine([&](Scene& s) {
        objects.holder = &s.create_object("holder");
        objects.child = &s.create_object("child", objects.holder);
        objects.other = &s.create_object("other");
        objects.holder->add_component<TreeChanger>(param.hook, param.row.change, objects);
    });
    Scene& scene = engine.scene();
    // Drops what was logged during start-up, so that only errors from the change are counted.
    engine.app.log().clear();

    const char* expected = nullptr;
    // Stays null for on_disable and on_contact, where every change must go through without an
    // error.
    const char* error_names = nullptr;
    switch (param.hook) {
        case Hook::on_destroy:
            // This only queues the holder, and its on_destroy runs in the frame below. In the
            // other two cases the change is made during the call itself.
            scene.destroy(*objects.holder);
            expected = param.row.after_destroy;
            error_names = param.row.destroy_error;
            break;
        case Hook::on_disable:
            objects.holder->set_active(false);
            expected = param.row.after_disable;
            break;
        case Hook::on_contact:
            scene.deliver_contact(*objects.holder, *objects.other, Contact{objects.other},
                                  Contact{objects.holder}, false);
            expected = param.row.after_contact;
            break;
    }
    engine.frames(1);

    EXPECT_EQ(describe(scene), expected);
    for (const auto& root : scene.roots()) no_dying_objects_left(*root);
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine.app.log().lines()) {
        if (line.level == engine::LogLevel::error) errors.push_back(line.text);
    }
    if (error_names == nullptr) {
        // The message is evaluated only if the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        // An ASSERT, because front() below needs an element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find(error_names), std::string::npos) << errors.front();
    }
}

// In the first row the child cannot leave a dying holder and goes with it, leaving "other". In
// on_disable it gets away, becomes the last root and is active again, so it has no brackets.
const Row rows[] = {
    {"child to the root", [](Scene&, Objects& o) { o.child->set_parent(nullptr); },  //
     "other", "child", "[holder] other child", "holder other child"},
    {"child under another object", [](Scene&, Objects& o) { o.child->set_parent(o.other); },
     "other", "child", "[holder] other(child)", "holder other(child)"},
    {"another object under the holder",
     [](Scene&, Objects& o) { o.other->set_parent(o.holder); },  //
     "other", "other", "[holder]([child] [other])", "holder(child other)"},
    {"the holder under another object",
     [](Scene&, Objects& o) { o.holder->set_parent(o.other); },  //
     "other", "holder", "other([holder]([child]))", "other(holder(child))"},
    {"create under the holder", [](Scene& s, Objects& o) { s.create_object("new", o.holder); },
     "other", "new", "[holder]([child] [new]) other", "holder(child new) other"},
    {"hide and show the child",
     [](Scene&, Objects& o) {
         // The two calls cancel out, so the tree looks untouched. When the holder is dying they
         // may log just one error between them, since the test wants exactly one line.
         o.child->set_active(false);
         o.child->set_active(true);
     },
     "other", "child", "[holder]([child]) other", "holder(child) other"},
    {"destroy another object", [](Scene& s, Objects& o) { s.destroy(*o.other); },  //
     "", nullptr, "[holder]([child])", "holder(child)"},
    {"destroy the child", [](Scene& s, Objects& o) { s.destroy(*o.child); },  //
     "other", nullptr, "[holder] other", "holder other"},
};

// Eight rows with three hooks each make 24 cases.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Row& row : rows) {
        for (Hook hook : {Hook::on_destroy, Hook::on_disable, Hook::on_contact}) {
            out.push_back({row, hook});
        }
    }
    return out;
}

// Test names may not contain spaces, so each word is joined on with a capital: "child to the root"
// in on_disable becomes "ChildToTheRootInOnDisable".
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    static const char* hooks[] = {"InOnDestroy", "InOnDisable", "InOnContact"};
    std::string name;
    bool upper = true;
    for (const char* p = info.param.row.change_name; *p != '\0'; ++p) {
        if (*p == ' ') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name + hooks[static_cast<int>(info.param.hook)];
}

INSTANTIATE_TEST_SUITE_P(Scene, TreeChangesInsideSteps, ::testing::ValuesIn(cases()), case_name);

}  // namespace
