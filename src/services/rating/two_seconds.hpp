#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// Shows its panel's close button only a while after the panel opens.
class TwoSeconds final : public engine::Component {
public:
    static constexpr double delay = 3.0;
    engine::SceneObject* cross = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
    void on();
};
