// The paid collision help and its touch count.
#include "driving/failure.hpp"

#include <string>

#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// The collision help bought with a video forgives this many touches of one attempt.
constexpr int forgiven_touches = 2;

}  // namespace

void Failure::count_collision() {
    if (prefs().get(keys::Collisionsoptionadapted) != 1) return;
    const int count = prefs().get(keys::collisions) + 1;
    prefs().set(keys::collisions, count);
    set_collision_texts("Collisions " + std::to_string(count) + "/2");
}

void Failure::set_collision_texts(const std::string& text) {
    if (Gamemng* g = manager()) {
        panel::set_text(WIRED_IN(g, collisiontext1), text);
        panel::set_text(WIRED_IN(g, collisiontext2), text);
    }
}

// The paid collision help: a forgiven touch is counted and blinks like a failing one, but
// the drive goes on.
bool Failure::forgive_contact(engine::SceneObject* obstacle) {
    if (prefs().get(keys::Collisionsoptionadapted) != 1 ||
        prefs().get(keys::collisions) >= forgiven_touches) {
        return false;
    }
    play_sound(0);
    count_collision();
    restore_obstacle();
    otherscript = obstacle;
    capture_obstacle();
    is_fail = true;
    timer = 0.0f;
    if (prefs().get(keys::Vibrate) == 0) engine::app().handset().vibrate();
    start_sequence(end_forgiven_blink(obstacle));
    return true;
}

engine::TimedSequence Failure::end_forgiven_blink(engine::SceneObject* obstacle) {
    co_await engine::wait_game_seconds(result_delay);
    // A later touch owns the blink now, or has decided the attempt.
    if (decided_ || otherscript.get() != obstacle) co_return;
    is_fail = false;
    restore_obstacle();
}
