#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}
class MoreAppsAdIcon;

// Pauses the main menu's two icon ads while its panel covers the menu.
class Disableadicon final : public engine::Component {
public:
    MoreAppsAdIcon* one = nullptr;
    MoreAppsAdIcon* two = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
};
