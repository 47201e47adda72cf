/*
 * Switches between menu and gameplay music by showing and hiding the objects that carry them. The
 * chosen track lives in the preferences as an index into audios, which selected() reads back.
 * While yessound is true, on_update calls onclick for a new draw as soon as the selected track is
 * silent; otherwise it holds the menu music on.
 */
#include "presentation/sound/checkforsounds.hpp"

#include "driving/vehicle_flags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/type_registry.hpp"
#include "presentation/sound/checkforwhichsound.hpp"

namespace {

bool playing(engine::SceneObject* o) {
    auto* source = panel::component<engine::AudioSource>(o);
    return source && source->is_playing();
}

}  // namespace

engine::SceneObject* Checkforsounds::selected() const {
    const int sel = prefs().get(keys::soundtracknumber);
    // The stored number may not fit this list, so it is checked before it is used as an index.
    if (sel < 0 || static_cast<std::size_t>(sel) >= audios.size()) return nullptr;
    return WIRED(audios)[static_cast<std::size_t>(sel)];
}

void Checkforsounds::on_enable() {
    if (!VehicleFlags::soundcar) return;
    engine::SceneObject* track = selected();
    for (engine::SceneObject* o : WIRED(audios)) {
        // A track already playing is stopped here; the next frame draws a fresh one.
        panel::show(o, o == track && !playing(o));
    }
}

void Checkforsounds::on_disable() {
    // An object on its way to destruction leaves the tracks alone.
    if (object().pending_destroy()) return;
    panel::hide(selected());
    engine::log().trace("_issound2");
}

void Checkforsounds::on_update() {
    engine::SceneObject* track = selected();
    if (Checkforwhichsound::yessound) {
        if (!playing(track)) onclick();
        return;
    }
    panel::hide(track);
    panel::show(WIRED(mainmenusound));
}

void Checkforsounds::onclick() {
    // With no tracks there is nothing to draw from, and the menu music is left as it is.
    if (audios.empty()) return;
    panel::hide(WIRED(mainmenusound));
    const int drawn = engine::app().random().range(0, static_cast<int>(audios.size()));
    // Stored so that selected() finds the new track on the next update.
    prefs().set(keys::soundtracknumber, drawn);
    // Hiding all of them first leaves one track shown, and takes a track drawn twice running
    // through hide and show again.
    for (engine::SceneObject* o : WIRED(audios)) panel::hide(o);
    panel::show(audios[static_cast<std::size_t>(drawn)]);
    engine::log().trace("OK");
}

void Checkforsounds::describe(engine::TypeInfo& t) {
    t.field("audios", &Checkforsounds::audios);
    t.field("mainmenusound", &Checkforsounds::mainmenusound);
    t.method("onclick", &Checkforsounds::onclick);
}
