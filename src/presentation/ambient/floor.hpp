#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Hides `floor` while its own object is shown, and shows it again when that goes.
class Floor final : public engine::Component {
public:
    engine::SceneObject* floor = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
};
