/*
 * Answers a press by having Checkforsounds draw a track and then captioning it. The draw must come
 * first, as the track's number is read back from the preferences it writes.
 */
#include "presentation/sound/now_playing.hpp"

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "presentation/sound/checkforsounds.hpp"
#include "services/notices/show_for.hpp"

void NowPlaying::onclick() {
    if (WIRED(music)) music->onclick();
    const int track = prefs().get(keys::soundtracknumber);
    // A track without a title is named by its number counted from one: index 4 with three titles
    // reads "track 5".
    const bool named = track >= 0 && static_cast<std::size_t>(track) < titles.size();
    panel::set_text(WIRED(caption),
                    "Now playing: " + (named ? titles[static_cast<std::size_t>(track)]
                                             : "track " + std::to_string(track + 1)));
    if (auto* note = object().get_component<ShowFor>()) {
        note->restart();
    } else {
        object().set_active(true);
    }
}

void NowPlaying::describe(engine::TypeInfo& t) {
    t.field("music", &NowPlaying::music).field("caption", &NowPlaying::caption);
    t.method("onclick", &NowPlaying::onclick);
}
