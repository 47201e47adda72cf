/*
 * Shows one sound object at a time by hiding the whole list and then showing the entry at count.
 */
#include "presentation/sound/lightsound.hpp"

#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"

void Lightsound::on_start() {
    count = 0;
    show_only(count);
}

void Lightsound::onclick() {
    if (sounds.empty()) return;
    // Wraps at the end: with three sounds, 2 is followed by (2 + 1) % 3 = 0.
    count = (count + 1) % static_cast<int>(sounds.size());
    show_only(count);
}

void Lightsound::show_only(int index) {
    for (engine::SceneObject* o : WIRED(sounds)) panel::hide(o);
    // Also covers on_start with an empty list, where index 0 is already out of range.
    if (index >= 0 && static_cast<std::size_t>(index) < sounds.size())
        panel::show(sounds[static_cast<std::size_t>(index)]);
}

void Lightsound::describe(engine::TypeInfo& t) {
    t.field("sounds", &Lightsound::sounds);
    t.method("onclick", &Lightsound::onclick);
}
