#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The mini-game's back button: returns to the application's first scene.
class MiniGameIndex final : public engine::Component {
public:
    static void describe(engine::TypeInfo& type);

    void LoadScene();
};
