#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The main menu's way into the spin-wheel mini-game.
class OpenMiniGame final : public engine::Component {
public:
    static constexpr int build_index = 2;

    static void describe(engine::TypeInfo& type);

    void onminigame();
};
