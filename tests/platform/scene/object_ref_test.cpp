/*
 * Checks that references to objects and components read empty once their target is gone, and that
 * class fields go back to their start values. The fixture runs a headless application in which
 * scene 0 builds the targets and stores raw pointers to them, while the empty scene 1 serves to
 * replace it. Loading scene 0 again runs its builder again and refills those pointers, which are
 * of use only until their targets are destroyed.
 */
#include <gtest/gtest.h>

#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/scene/instance_slot.hpp"
#include "platform/scene/object_ref.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

class Holder : public engine::Component {
public:
    static inline engine::InstanceSlot<Holder> newinstance;
    static inline engine::ClassField<Holder, bool> raised{"raised"};
    // The second argument is the value a reset goes back to; the field above gives none and goes
    // back to false.
    static inline engine::ClassField<Holder, int> count{"count", 3};
    // The newest Holder takes the slot, so a reload of the scene fills it again.
    void on_create() override { newinstance = this; }
};

// References that outlive their target: each row destroys the target one way and checks
// that the reference reads empty afterwards, never the freed memory (ASan would tell).
class ObjectRefs : public ::testing::Test {
public:
    void SetUp() override {
        app.log().set_echo(false);
        app.register_scene(0, [this](engine::Scene& scene) {
            object = &scene.create_object("target");
            child = &scene.create_object("child", object);
            holder = &object->add_component<Holder>();
        });
        app.register_scene(1, [](engine::Scene&) {});
        app.load_scene(0);
        app.run_headless_frames(1);
    }
    engine::Application app{1, true};
    engine::SceneObject* object = nullptr;
    engine::SceneObject* child = nullptr;
    Holder* holder = nullptr;
};

TEST_F(ObjectRefs, ReadTheirTargetWhileItLives) {
    engine::ObjectRef<engine::SceneObject> ref = object;
    engine::ObjectRef<Holder> to_component = holder;
    EXPECT_EQ(ref.get(), object);
    EXPECT_EQ(ref->name(), "target");
    EXPECT_EQ(to_component.get(), holder);
    EXPECT_EQ(Holder::newinstance.get(), holder);
    EXPECT_FALSE(engine::ObjectRef<engine::SceneObject>{});
}

TEST_F(ObjectRefs, ReadEmptyOnceTheTargetIsDestroyed) {
    struct Row {
        const char* how;
        // A plain function pointer, so the rows capture nothing and are handed the fixture.
        void (*destroy)(ObjectRefs&);
    };
    const Row rows[] = {
        {"object and its subtree destroyed",
         [](ObjectRefs& t) { t.app.scene()->destroy(*t.object); }},
        {"scene replaced", [](ObjectRefs& t) { t.app.load_scene(1); }},
    };
    for (const Row& row : rows) {
        // Taken afresh for each row, because the previous row ended by building new objects.
        engine::ObjectRef<engine::SceneObject> to_object = object;
        engine::ObjectRef<engine::SceneObject> to_child = child;
        engine::ObjectRef<Holder> to_component = holder;
        row.destroy(*this);
        // The targets are gone only after a frame has run, so the references are checked after it.
        app.run_headless_frames(1);
        EXPECT_FALSE(to_object) << row.how;
        EXPECT_FALSE(to_child) << row.how;
        EXPECT_EQ(to_component.get(), nullptr) << row.how;
        EXPECT_EQ(Holder::newinstance.get(), nullptr) << row.how;
        app.load_scene(0);
        app.run_headless_frames(1);
    }
}

TEST_F(ObjectRefs, ClassFieldsResetToTheirStartValuesAndReadByName) {
    Holder::raised = true;
    Holder::count = 9;
    engine::TypeRegistry types;
    const engine::TypeInfo& info = types.add<Holder>("Holder");
    // Fields are looked up by the name given in their definition, and true reads as 1.
    EXPECT_EQ(info.read_static("raised"), 1);
    EXPECT_EQ(info.read_static("count"), 9);
    EXPECT_EQ(info.current(), holder);
    engine::ClassFieldBase::reset_all();
    EXPECT_FALSE(Holder::raised);
    EXPECT_EQ(Holder::count, 3);
}

}  // namespace
