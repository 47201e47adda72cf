// The store panel: opened from the main menu, and by a cones debit that finds too few.
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/prefs/pref_store.hpp"

void Gamemng::onstoreopen() {
    open_store();
}

void Gamemng::open_store() {
    panel::show(storepanel);
}

void Gamemng::onstorecross() {
    // Over the menus no level is waiting to be started again, whatever the flag says.
    if (panel::showing(MainMenu) || panel::showing(LevelSelection)) prefs().set(keys::fromlevel, 0);
    if (prefs().get(keys::fromlevel) == 1) {
        // A pause-or-fail skip came here for lack of cones: the level it left starts again,
        // set up afresh and with no result panel over it.
        prefs().set(keys::fromlevel, 0);
        set_outcome_and_level(false);
        panel::hide(failedpanel);
        panel::hide(pausepanel);
        onlevelclick(prefs().get(keys::levelnumber));
        return;
    }
    const int nowrevive = prefs().get(keys::nowrevive);
    panel::hide(storepanel);
    if (nowrevive == 1 || prefs().get(keys::nowfail) == 1) panel::show(failedpanel);
}
