/*
 * Shows the one of two buttons that matches the stored isvolume value, on enable, on start and
 * when chk is raised. chk belongs to the class, so one successful apply lowers it for all
 * instances.
 */
#include "presentation/settings/forsound.hpp"

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"

void Forsound::on_create() {
    chk = false;
}

void Forsound::on_enable() {
    chk = false;
    apply();
}

void Forsound::on_start() {
    apply();
}

void Forsound::on_update() {
    if (!chk) return;
    const int shown = apply();
    if (shown == 0) engine::log().trace("work");
    if (shown == 1) engine::log().trace("work1");
}

int Forsound::apply() {
    const std::vector<engine::SceneObject*>& buttons = WIRED(soundbuttons);
    if (buttons.size() < 2) return -1;
    const int volume = prefs().get(keys::isvolume);
    // Leaves the buttons and chk untouched, so a raised request is tried again next frame.
    if (volume != 0 && volume != 1) return -1;
    panel::show(buttons[0], volume == 0);
    panel::show(buttons[1], volume == 1);
    chk = false;
    return volume;
}

void Forsound::describe(engine::TypeInfo& t) {
    t.field("soundbuttons", &Forsound::soundbuttons);
}
