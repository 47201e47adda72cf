#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class Button;
class TypeInfo;
}  // namespace engine

// Binds its own button to the wrapper's more-apps link.
class MoreGames final : public engine::Component {
public:
    engine::Button* MoreAppsButton = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_start() override;
};
