#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "presentation/tween/menu_tween.hpp"

namespace engine {
class TypeInfo;
}

// The menus' tween groups. Activating it also restarts a frozen game clock at normal
// speed, which is how a menu shown over a paused level gets its motion back.
class MenusTweenHolder final : public engine::Component {
public:
    std::vector<MenuTween> MenuTweens;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

    // Plays every group whose MenuName contains the sender's text.
    void PlayMenuTween(const std::string& sender);
};
