#include "app/game_keys.hpp"

#include "flow/gamemng.hpp"
#include "flow/spin_wheel.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/base/web_page.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"

namespace {

engine::SceneObject* child_named(engine::SceneObject* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    for (std::size_t i = 0; engine::SceneObject* c = parent->child(i); ++i)
        if (c->name() == name) return c;
    return nullptr;
}

// The top dialog on show closes as its own way out would: the button a player would press.
// Dialogs that open over others come first. While a dialog's way out is not offered yet
// (the rating's X waits two seconds), the key is spent on it and reaches nothing behind.
bool click_child(engine::SceneObject* parent, std::string_view name) {
    engine::SceneObject* button = child_named(parent, name);
    auto* control = button ? button->get_component<engine::Button>() : nullptr;
    return control != nullptr && control->click();
}

bool close_top_dialog(const Gamemng& g) {
    const std::pair<engine::SceneObject*, const char*> dialogs[] = {
        {g.threetimesconesreward, "MissOutButton"},
        {g.storepanel, "CloseButton"},
        {g.exitpanel, "NoButton"},
        {child_named(g.optionspanel, "KeysPanel"), "CloseButton"},
        {g.optionspanel, "CloseButton"},
        {g.PrivacyPanel, "CloseButton"},
        {g.ratepanel, "CloseButton"},
        {g.watchvideonowcollision, "NoButton"},
        {g.LastLevelcannotbeskipped, "CloseButton"},
        {g.secondlevelskipper, "CloseButton"},
        {g.askforlevelskiponpanel, "CloseButton"},
        {g.onpauseskippersecond, "CloseButton"},
        {g.onpauseskipper, "CloseButton"},
        {g.revivepanel, "BackButton"},
        {g.failedpanel, "CloseButton"},
    };
    for (const auto& [dialog, way_out] : dialogs) {
        if (dialog == nullptr || !dialog->active_in_hierarchy()) continue;
        click_child(child_named(dialog, "Dialog"), way_out);
        return true;
    }
    return false;
}

// On the lucky wheel an open offer closes first; otherwise the key leaves by Back.
bool wheel_back() {
    SpinWheel* spin = SpinWheel::newinstance;
    if (spin == nullptr) return false;
    for (engine::SceneObject* offer : {spin->freeturnscreen, spin->exchangescreen}) {
        if (offer == nullptr || !offer->active_in_hierarchy()) continue;
        click_child(child_named(offer, "Dialog"), "CloseButton");
        return true;
    }
    click_child(&spin->object(), "BackButton");
    return true;
}

}  // namespace

// Escape (or a phone's back key) steps back out of the screen the player is on, where the
// game has a way back: a dialog closes, the level selection goes to the main menu, the map
// to the driving view, driving to the pause panel and the pause panel back to driving; on
// the main menu it asks whether to quit (not in a browser tab, which cannot close itself).
void game_back_key() {
    // An advert on screen takes the key: the screen behind it stays as it is.
    if (engine::AdService* ads = engine::app().ads(); ads && ads->full_screen_showing()) {
        ads->back();
        return;
    }
    if (wheel_back()) return;
    Gamemng* g = Gamemng::newinstance;
    if (g == nullptr) return;
    if (close_top_dialog(*g)) return;
    if (g->LevelSelection != nullptr && g->LevelSelection->active_in_hierarchy()) {
        g->onlevelselectionback();
    } else if (g->newcam != nullptr && g->newcam->active_in_hierarchy()) {
        g->onmapbutton();
    } else if (g->paused()) {
        g->onpauseresume();
    } else if (g->driving()) {
        g->pause();
    } else if (g->MainMenu != nullptr && g->MainMenu->active_in_hierarchy() &&
               !engine::in_web_page()) {
        g->Exit();
    }
}

// A player who switches away mid-drive comes back to a paused game, not a crash.
void game_focus_lost() {
    Gamemng* g = Gamemng::newinstance;
    if (g != nullptr && g->driving()) g->pause();
}
