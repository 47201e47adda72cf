#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/object_ref.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_system.hpp"

// The designer references a scene left empty and a step then needed. Each is a set-up fault:
// the step is skipped, and one error line for each component and field says which
// ("Gamemng.pausepanel is not set"), so a mis-wired panel never shows as nothing happening.
class UnsetReferences final : public engine::SceneSystem {
public:
    explicit UnsetReferences(engine::Scene&) {}

    // Logs the field at `field` of `owner`, named `name`, unless it was logged already.
    void report(const engine::Component& owner, const void* field, std::string_view name);

private:
    struct Reported {
        engine::ObjectRef<const engine::Component> owner;
        const void* field;
    };
    std::vector<Reported> reported_;
};

// `field`, a designer reference held by `owner`; an empty one is reported first.
template <class T>
T* wired(const engine::Component& owner, T* const& field, std::string_view name) {
    if (field == nullptr) owner.scene().system<UnsetReferences>().report(owner, &field, name);
    return field;
}

// A list of designer references held by `owner`; each empty entry is reported first.
template <class T>
const std::vector<T*>& wired(const engine::Component& owner, const std::vector<T*>& field,
                             std::string_view name) {
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != nullptr) continue;
        owner.scene().system<UnsetReferences>().report(
            owner, &field[i], std::string(name) + "[" + std::to_string(i) + "]");
    }
    return field;
}

// A designer reference (or list of them) of this component, read for a step that needs it.
#define WIRED(field) ::wired(*this, field, #field)
// A designer reference (or list) of another component, `owner` (a pointer that is not empty).
#define WIRED_IN(owner, field) ::wired(*(owner), (owner)->field, #field)
