#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "game_scene_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/scene/type_registry.hpp"

// The game's script names are declared beside each component; these checks catch a type,
// a field or a current-instance slot that was left out, which nothing else would notice.
namespace {

std::string type_name(const engine::Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(c).name();
}

bool engine_type(const engine::Component& c) {
    return type_name(c).rfind("engine::", 0) == 0;
}

// Each row a scene: the game scene, and the mini-game reached from its main menu.
class ScriptTypes : public GameSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (GetParam() != app.scene_index()) {
            app.load_scene(GetParam());
            app.run_headless_frames(2);
        }
        ASSERT_EQ(app.scene_index(), GetParam());
        collect();
    }

    void collect() {
        std::vector<engine::SceneObject*> stack;
        for (const auto& root : app.scene()->roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            o->build_content();  // courses not yet shown hold components too
            addresses.insert(reinterpret_cast<std::uintptr_t>(o));
            for (const auto& c : o->components()) {
                components.push_back(c.get());
                addresses.insert(reinterpret_cast<std::uintptr_t>(c.get()));
            }
            for (std::size_t i = 0; i < o->child_count(); ++i) stack.push_back(o->child(i));
        }
    }

    const engine::TypeInfo* info_of(const engine::Component& c) {
        const engine::TypeInfo* found = nullptr;
        app.types().for_each([&](const engine::TypeInfo& t) {
            if (t.is_instance(c) && (found == nullptr || t.size > found->size)) found = &t;
        });
        return found;
    }

    std::vector<engine::Component*> components;
    std::set<std::uintptr_t> addresses;  // every object and component of the scene
};

TEST_P(ScriptTypes, EveryGameComponentTypeIsRegistered) {
    std::set<std::string> missing;
    for (engine::Component* c : components) {
        if (engine_type(*c)) continue;
        const engine::TypeInfo* info = info_of(*c);
        if (info == nullptr || info->size != app.types().find(info->name())->size) {
            missing.insert(type_name(*c));
        }
    }
    EXPECT_TRUE(missing.empty()) << "not registered: " << *missing.begin();
}

// A field that holds an object of the scene but is not listed cannot be named by a script.
TEST_P(ScriptTypes, EveryFieldHoldingASceneObjectIsListed) {
    for (engine::Component* c : components) {
        if (engine_type(*c)) continue;
        const engine::TypeInfo* info = info_of(*c);
        ASSERT_NE(info, nullptr) << type_name(*c);
        std::set<std::size_t> listed;
        const auto* base = reinterpret_cast<const unsigned char*>(c);
        info->for_each_field([&](const std::string&, const engine::TypeInfo::Field& f) {
            listed.insert(static_cast<const unsigned char*>(f.address(*c)) - base);
        });
        for (std::size_t at = sizeof(engine::Component); at + sizeof(void*) <= info->size;
             at += alignof(void*)) {
            std::uintptr_t value = 0;
            std::memcpy(&value, base + at, sizeof value);
            if (value == 0 || addresses.count(value) == 0) continue;
            EXPECT_TRUE(listed.count(at) > 0) << type_name(*c) << " holds a scene object at offset "
                                              << at << " in a field its describe() does not list";
        }
    }
}

// Slots are set on creation, or on enabling for some: a live component has its slot set.
TEST_P(ScriptTypes, EveryLiveTypeWithAnInstanceSlotHasItSet) {
    for (engine::Component* c : components) {
        if (engine_type(*c) || !c->active_and_enabled()) continue;
        const engine::TypeInfo* info = info_of(*c);
        ASSERT_NE(info, nullptr) << type_name(*c);
        if (!info->current || info->name() == "PlenvoAds") continue;
        EXPECT_NE(info->current(), nullptr) << info->name() << " never sets its instance slot";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScriptTypes, ::testing::Values(1, 2), [](const auto& info) {
    return info.param == 1 ? std::string("Game") : std::string("MiniGame");
});

}  // namespace
