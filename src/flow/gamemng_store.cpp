// The store panel: opened from the main menu, and by a cones debit that finds too few.
#include <string>

#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/prefs/pref_store.hpp"
#include "presentation/text/ui_texts.hpp"

void Gamemng::onstoreopen() {
    open_store();
}

void Gamemng::open_store() {
    panel::set_text(WIRED(storeneedtext), "");
    panel::show(WIRED(storepanel));
}

void Gamemng::open_store_short_of(int price) {
    panel::show(WIRED(storepanel));
    panel::set_text(WIRED(storeneedtext), ui_text("you_need_cones", {std::to_string(price)}));
}

void Gamemng::onstorecross() {
    // Over the menus no level is waiting to be started again, whatever the flag says.
    if (panel::showing(WIRED(MainMenu)) || panel::showing(WIRED(LevelSelection)))
        prefs().set(keys::fromlevel, 0);
    if (prefs().get(keys::fromlevel) == 1) {
        // A pause-or-fail skip came here for lack of cones: the level it left starts again,
        // set up afresh and with no result panel over it.
        prefs().set(keys::fromlevel, 0);
        set_outcome_and_level(false);
        panel::hide(WIRED(failedpanel));
        panel::hide(WIRED(pausepanel));
        onlevelclick(prefs().get(keys::levelnumber));
        return;
    }
    const int nowrevive = prefs().get(keys::nowrevive);
    panel::hide(WIRED(storepanel));
    if (nowrevive == 1 || prefs().get(keys::nowfail) == 1) panel::show(WIRED(failedpanel));
}
