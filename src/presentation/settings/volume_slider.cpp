/*
 * Links a scroll bar to one of the two volume settings. Enabling loads the setting into the bar,
 * each update copies a moved handle back into the setting, and disabling keeps the settings if
 * anything changed.
 */
#include "presentation/settings/volume_slider.hpp"

#include <cmath>
#include <string>

#include "platform/app/application.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"

int VolumeSlider::stored() const {
    const engine::Settings& s = engine::app().settings();
    return group == engine::AudioGroup::music ? s.music_volume : s.effects_volume;
}

void VolumeSlider::show(int percent) {
    if (valuetext != nullptr) valuetext->set_text(std::to_string(percent) + "%");
}

void VolumeSlider::on_enable() {
    changed_ = false;
    // The bar must take the stored value before the first update, or on_update would read its old
    // position as a drag.
    if (auto* bar = object().get_component<engine::ScrollBar>())
        bar->set_value(static_cast<float>(stored()) / 100.0f);
    show(stored());
}

void VolumeSlider::on_update() {
    const auto* bar = object().get_component<engine::ScrollBar>();
    if (bar == nullptr) return;
    // Rounds to the nearest percent: 0.796 becomes 80, where a plain cast would give 79.
    const int percent = static_cast<int>(std::lround(bar->value * 100.0f));
    // Comparing whole percents ignores handle movements too small to change the number.
    if (percent == stored()) return;
    const engine::AudioGroup g = group;
    engine::app().change_settings(
        [g, percent](engine::Settings& s) {
            (g == engine::AudioGroup::music ? s.music_volume : s.effects_volume) = percent;
        },
        false);
    // Marks a change that on_disable still has to keep.
    changed_ = true;
    show(percent);
}

void VolumeSlider::on_disable() {
    // Once, as the panel closes: a drag writes no file at every step.
    if (changed_) engine::app().keep_settings();
    changed_ = false;
}

void VolumeSlider::describe(engine::TypeInfo& t) {
    t.field("valuetext", &VolumeSlider::valuetext);
}
