/*
 * Keeps the holder registered with AceEvents from enable to disable, and plays its tween groups by
 * name.
 */
#include "presentation/tween/menus_tween_holder.hpp"

#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "presentation/tween/ace_events.hpp"

void MenusTweenHolder::on_enable() {
    AceEvents::add_holder(*this);
    scene().time().set_time_scale(1.0f);
}

void MenusTweenHolder::on_disable() {
    AceEvents::remove_holder(*this);
}

void MenusTweenHolder::PlayMenuTween(const std::string& sender) {
    for (MenuTween& group : MenuTweens) {
        // A case-sensitive substring test without a break: "Menu" plays both "MainMenu" and
        // "MenuShop".
        if (group.MenuName.find(sender) != std::string::npos) group.PlayTween();
    }
}

void MenusTweenHolder::describe(engine::TypeInfo& t) {
    t.method("PlayMenuTween", &MenusTweenHolder::PlayMenuTween);
}
