/*
 * Drives components through the life of their objects and checks which hooks the scene calls, and
 * in what order. A recorder appends a word for each hook to a list owned by the test, and a table
 * of steps says what each action must add to it. Further tests cover what surrounds the hooks:
 * creation held back during a build, lookups that skip inactive objects, poses under a parent,
 * Euler angles and the walk over one component type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine_fixture.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::Component;
using engine::Contact;
using engine::GameTime;
using engine::Scene;
using engine::SceneObject;

// Writes down every step it is given.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& out) : out_(&out) {}
    void on_create() override { out_->push_back("create"); }
    void on_start() override { out_->push_back("start"); }
    void on_enable() override { out_->push_back("enable"); }
    void on_disable() override { out_->push_back("disable"); }
    void on_update() override { out_->push_back("update"); }
    void on_late_update() override { out_->push_back("late"); }
    // The other object's name goes into the entry, so touching the wall reads "contact wall".
    void on_contact(const Contact& c) override { out_->push_back("contact " + c.other->name()); }
    void on_trigger_enter(const Contact& c) override {
        out_->push_back("trigger " + c.other->name());
    }
    void on_destroy() override { out_->push_back("destroy"); }
    void on_application_quit() override { out_->push_back("quit"); }

private:
    std::vector<std::string>* out_;
};

// One action and the entries it alone must cause; an empty list means that no hook may run.
struct Step {
    const char* action;
    std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // outlives the scene, whose teardown still records
    engine_test::TestEngine engine;
    // Bound while the fixture is being made, so the engine has to be declared above it.
    Scene& scene = engine.scene();
    SceneObject* holder = nullptr;
    SceneObject* other = nullptr;
    Recorder* recorder = nullptr;

    // Turns the name of a step into calls on the scene. The other actions use the holder, the wall
    // or the recorder, so a table has to begin with one of the two "add" actions.
    void act(const std::string& action) {
        if (action == "frame") {
            engine.frames(1);
        } else if (action == "add to active") {
            holder = &scene.create_object("holder");
            other = &scene.create_object("wall");
            recorder = &holder->add_component<Recorder>(calls);
        } else if (action == "add to inactive") {
            holder = &scene.create_object("holder");
            // Switched off before the component is added, so that not even on_create runs yet.
            holder->set_active(false);
            other = &scene.create_object("wall");
            recorder = &holder->add_component<Recorder>(calls);
        } else if (action == "deactivate") {
            holder->set_active(false);
        } else if (action == "activate") {
            holder->set_active(true);
        } else if (action == "deactivate parent") {
            // The holder is moved while the new parent is still active, so the on_disable comes
            // from the parent going inactive and the holder's own flag is not touched.
            SceneObject& parent = scene.create_object("parent");
            holder->set_parent(&parent);
            parent.set_active(false);
        } else if (action == "disable") {
            recorder->set_enabled(false);
        } else if (action == "enable") {
            recorder->set_enabled(true);
        } else if (action == "contact") {
            scene.deliver_contact(*holder, *other, Contact{other}, Contact{holder}, false);
        } else if (action == "trigger") {
            scene.deliver_contact(*holder, *other, Contact{other}, Contact{holder}, true);
        } else if (action == "destroy") {
            scene.destroy(*holder);
        } else if (action == "quit") {
            scene.quit();
        } else {
            // FAIL returns from this function only; run still compares the list and goes on to the
            // next step.
            FAIL() << "unknown action " << action;
        }
    }

    // Only the list is cleared between steps. Objects and their flags carry over, so the order of
    // a table matters.
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            calls.clear();
            act(s.action);
            EXPECT_EQ(calls, s.expected) << "after: " << s.action;
        }
    }
};

using V = std::vector<std::string>;

// The quit step shows that on_application_quit arrives even under an inactive parent. The final
// destroy brings no "disable", because the component was already switched off along with the
// parent.
TEST_F(LifecycleOrder, AcrossActivationDeactivationReactivationAndDestroy) {
    run({
        {"add to active", V{"create", "enable"}},
        {"frame", V{"start", "update", "late"}},
        {"frame", V{"update", "late"}},
        {"deactivate", V{"disable"}},
        {"frame", V{}},
        {"contact", V{}},  // an inactive object hears nothing
        {"activate", V{"enable"}},
        {"frame", V{"update", "late"}},  // start ran once only
        {"disable", V{"disable"}},
        {"frame", V{}},
        {"contact", V{"contact wall"}},  // a disabled component still hears contacts
        {"trigger", V{"trigger wall"}},
        {"enable", V{"enable"}},
        {"deactivate parent", V{"disable"}},
        {"activate", V{}},  // its parent is still inactive
        {"quit", V{"quit"}},
        {"destroy", V{}},  // queued until the end of the frame
        {"frame", V{"destroy"}},
    });
}

// The component is disabled before its object is first shown, so activation brings "create" alone,
// enabling brings "enable" and the next frame "start". As destruction is queued, the last frame
// still updates the component before it is disabled and destroyed.
TEST_F(LifecycleOrder, InactiveObjectCreatesOnFirstActivationAndStartsOnlyWhenEnabled) {
    run({
        {"add to inactive", V{}},
        {"frame", V{}},
        {"disable", V{}},
        {"activate", V{"create"}},
        {"frame", V{}},
        {"enable", V{"enable"}},
        {"frame", V{"start", "update", "late"}},
        {"destroy", V{}},
        {"frame", V{"update", "late", "disable", "destroy"}},
    });
}

// Hooks are held back between begin_build and end_build. Both recorders write to one list, so a
// single "create", "enable" pair at the end shows that the hidden one was passed over.
TEST(SceneBuild, CreationWaitsForTheWholeSceneAndThenRunsInHierarchyOrder) {
    std::vector<std::string> calls;
    GameTime time;
    Scene scene(time, 1);
    scene.begin_build();
    SceneObject& a = scene.create_object("a");
    a.add_component<Recorder>(calls);
    SceneObject& hidden = scene.create_object("hidden");
    hidden.set_active(false);
    hidden.add_component<Recorder>(calls);
    EXPECT_TRUE(calls.empty());
    scene.end_build();
    EXPECT_EQ(calls, (V{"create", "enable"}));
}

TEST(SceneFind, SeesActiveObjectsOnly) {
    GameTime time;
    Scene scene(time, 1);
    SceneObject& root = scene.create_object("root");
    SceneObject& car = scene.create_object("car", &root);
    car.set_tag("Player");
    SceneObject& spare = scene.create_object("spare");
    spare.set_tag("Player");
    spare.set_active(false);
    EXPECT_EQ(scene.find_by_tag("Player"), &car);
    EXPECT_EQ(scene.find_by_name("car"), &car);
    // The car's own flag stays set. An inactive root is enough to hide it from both lookups.
    root.set_active(false);
    EXPECT_EQ(scene.find_by_tag("Player"), nullptr);
    EXPECT_EQ(scene.find_by_name("car"), nullptr);
    EXPECT_EQ(scene.find_by_name("spare"), nullptr);
    spare.set_active(true);
    // The car is still hidden by its root, so the spare is the only match.
    EXPECT_EQ(scene.find_all_by_tag("Player"), std::vector<SceneObject*>{&spare});
}

TEST(SceneHierarchy, ChildrenByIndexAndWorldPoseFollowTheParent) {
    GameTime time;
    Scene scene(time, 1);
    SceneObject& parent = scene.create_object("parent");
    SceneObject& c0 = scene.create_object("c0", &parent);
    SceneObject& c1 = scene.create_object("c1", &parent);
    EXPECT_EQ(parent.child(0), &c0);
    EXPECT_EQ(parent.child(1), &c1);
    // An index past the last child gives null.
    EXPECT_EQ(parent.child(2), nullptr);
    parent.transform().set_local_position({10, 0, 0});
    parent.transform().set_local_euler_angles({0, 90, 0});
    // A yaw of 90 degrees turns the child's local z axis onto the world x axis, so its offset of 1
    // puts it at x 10 + 1 = 11 and z 0.
    c0.transform().set_local_position({0, 0, 1});
    const glm::vec3 p = c0.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);
    EXPECT_NEAR(c0.transform().euler_angles().y, 90.0f, 1e-3);
    // Moving to the root keeps the world position: x stays 11 and does not fall back to the local
    // 0. The remaining child moves up to index 0.
    c0.set_parent(nullptr);
    EXPECT_NEAR(c0.transform().position().x, 11.0f, 1e-4);
    EXPECT_EQ(parent.child(0), &c1);
}

TEST(TransformEuler, RoundTripsThroughTheQuaternion) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 5}, {10, 270, 180}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = engine::Transform::from_euler(e);
        // Rotations are compared and not angles, since different angles can mean the same turn,
        // such as 350 and -10 degrees.
        const glm::quat back = engine::Transform::from_euler(engine::Transform::to_euler(q));
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace

namespace {

class Marker : public Component {};
// A walk over Marker has to reach this derived type too, and has to pass over Other.
class Special final : public Marker {};
class Other final : public Component {};

// Declared here because WalkerOnDestroy calls it before its definition. The default argument may
// be given only once, so it is not repeated there.
std::string walked(const Scene& scene, bool include_inactive = false);

// Walks while its object is torn down, when the dying components are still listed.
class WalkerOnDestroy final : public Component {
public:
    void on_destroy() override { walked(scene(), true); }
};

// Joins the object names in the order of the walk, so "acd" checks both who was reached and in
// what order.
std::string walked(const Scene& scene, bool include_inactive) {
    std::string out;
    scene.for_each_component<Marker>([&out](const Marker& m) { out += m.object().name(); },
                                     include_inactive);
    return out;
}

}  // namespace

// The walk over one kind keeps its own list; it must follow every change to the scene's
// components, in creation order, and never reach a component whose memory is gone.
TEST(SceneWalkByType, FollowsAdditionsActivityAndDestruction) {
    engine_test::TestEngine engine;
    Scene& scene = engine.scene();
    scene.create_object("a").add_component<Marker>();
    scene.create_object("b").add_component<Other>();
    SceneObject& c = scene.create_object("c");
    c.add_component<Special>();
    EXPECT_EQ(walked(scene), "ac");
    scene.create_object("d").add_component<Marker>();
    EXPECT_EQ(walked(scene), "acd");
    c.set_active(false);
    EXPECT_EQ(walked(scene), "ad");
    EXPECT_EQ(walked(scene, true), "acd");
    scene.find_by_name("a")->add_component<WalkerOnDestroy>();
    scene.destroy(*scene.find_by_name("a"));
    // The destroyed object is only queued at this point. This walk comes before it is freed, the
    // one in on_destroy comes during its teardown, and the check after the frame must no longer
    // find it.
    walked(scene);
    engine.frames(1);
    EXPECT_EQ(walked(scene, true), "cd");
}
