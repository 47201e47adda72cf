#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// Keeps exactly one of its sound objects active; its button moves on to the next.
class Lightsound final : public engine::Component {
public:
    std::vector<engine::SceneObject*> sounds;
    int count = 0;

    static void describe(engine::TypeInfo& type);

    void on_start() override;
    void onclick();

private:
    void show_only(int index);
};
