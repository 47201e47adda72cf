/*
 * Repaints the options buttons on every update from the stored vibration preference and the
 * current control mode. A press on the vibration button only writes the preference and logs an
 * event; the next on_update picks the new sprite from it. No selection is held here, so a change
 * made elsewhere shows as well.
 */
#include "presentation/settings/sprites_toggle.hpp"

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

// Also the bound of the mode loop in on_update: the buttons before this index are matched with the
// mode of the same number.
constexpr std::size_t vibration_button = 3;

}  // namespace

void SpritesToggle::onvibrationon() {
    // 0 means vibrate: the event names the state the press left behind, the other way round.
    const int vibrate = prefs().get(keys::Vibrate);
    // A stored value other than 0 or 1 matches neither branch and is left as it is.
    if (vibrate == 1) {
        prefs().set(keys::Vibrate, 0);
        CustomAnalytics::logDesignEvent("On_Vibration_OFF");
    } else if (vibrate == 0) {
        prefs().set(keys::Vibrate, 1);
        CustomAnalytics::logDesignEvent("On_Vibration_ON");
    }
}

void SpritesToggle::on_update() {
    set_look(vibration_button, prefs().get(keys::Vibrate) == 0);
    const int mode = engine::VehicleSettings::instance().control_mode;
    // The gamepad mode shows as the one chosen, not as a stale look of the mode before it.
    for (std::size_t i = 0; i < vibration_button; ++i) {
        set_look(i, static_cast<int>(i) == mode);
    }
    if (auto* image = panel::component<engine::Image>(joystickbutton)) {
        const bool chosen = mode == engine::VehicleSettings::joystick;
        // This button borrows the first pair of sprites, so both lists need an entry before either
        // is read.
        if (!SpritesUpdate.empty() && !SpritesOriginal.empty())
            image->sprite = chosen ? SpritesUpdate[0] : SpritesOriginal[0];
    }
}

void SpritesToggle::set_look(std::size_t button, bool selected) {
    // A button or sprite list shorter than the panel expects is skipped over here, and the image
    // keeps its sprite.
    if (button >= Buttons.size()) return;
    const auto& sprites = selected ? SpritesUpdate : SpritesOriginal;
    auto* image = panel::component<engine::Image>(WIRED(Buttons)[button]);
    if (image && button < sprites.size()) image->sprite = sprites[button];
}

void SpritesToggle::describe(engine::TypeInfo& t) {
    t.field("Buttons", &SpritesToggle::Buttons)
        .field("joystickbutton", &SpritesToggle::joystickbutton);
    t.method("onvibrationon", &SpritesToggle::onvibrationon);
}
