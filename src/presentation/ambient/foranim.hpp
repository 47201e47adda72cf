#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// A progress image that fills endlessly, one sweep in five seconds of game clock.
class Foranim final : public engine::Component {
public:
    engine::SceneObject* Image = nullptr;  // carries the filled image

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
    void on_update() override;

private:
    void set_fill(float amount);
};
