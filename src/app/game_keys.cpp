#include "app/game_keys.hpp"

#include "flow/gamemng.hpp"

// Escape (or a phone's back key) steps back out of the screen the player is on, where the
// game has a way back: the level selection to the main menu, the map to the driving view,
// driving to the pause panel and the pause panel back to driving.
void game_back_key() {
    Gamemng* g = Gamemng::newinstance;
    if (g == nullptr) return;
    if (g->LevelSelection != nullptr && g->LevelSelection->active_in_hierarchy()) {
        g->onlevelselectionback();
    } else if (g->newcam != nullptr && g->newcam->active_in_hierarchy()) {
        g->onmapbutton();
    } else if (g->paused()) {
        g->onpauseresume();
    } else if (g->driving()) {
        g->pause();
    }
}

// A player who switches away mid-drive comes back to a paused game, not a crash.
void game_focus_lost() {
    Gamemng* g = Gamemng::newinstance;
    if (g != nullptr && g->driving()) g->pause();
}
