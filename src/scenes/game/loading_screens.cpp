#include <string>

#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/ads/back_to_main_menu_ad.hpp"
#include "services/ads/loading_panal_ads.hpp"
#include "services/loading/loading.hpp"
#include "services/loading/loadingforads.hpp"
#include "services/loading/loadingfornext.hpp"
#include "services/loading/mainloading.hpp"

namespace game_scene {

namespace {

// A hidden full-screen panel with the game's title, a line of text and a bar, whose fill
// image is handed back in `bar`.
SceneObject& loading_panel(UiBuilder& ui, SceneObject& canvas, const std::string& name,
                           const std::string& text, SceneObject*& bar) {
    SceneObject& panel = ui.panel(canvas, name, UiPlace::fill(), {0.03f, 0.04f, 0.07f, 1.0f});
    // Upright, the same narrowed to the window's width.
    UiBuilder::upright(ui.label(panel, "Title", UiPlace::at(center, {0, 120}, {1400, 160}),
                                ui_text("cone_drive"), 120, colors::primary, true),
                       UiPlace::at(center, {0, 120}, {1000, 160}));
    UiBuilder::upright(ui.label(panel, "Text", UiPlace::at(center, {0, -20}, {1200, 80}), text, 48),
                       UiPlace::at(center, {0, -20}, {940, 80}));
    bar = &ui.bar(panel, "Bar", UiPlace::at(bottom, {0, 180}, {1200, 50}), colors::primary);
    UiBuilder::upright(*bar->parent(), UiPlace::at(bottom, {0, 300}, {900, 50}));
    panel.set_active(false);
    return panel;
}

// A panel whose countdown fills the bar while the interstitial of its placement is shown.
template <class CountdownType, class Placement>
SceneObject& countdown_panel(UiBuilder& ui, SceneObject& canvas, const std::string& name,
                             const std::string& text) {
    SceneObject* bar = nullptr;
    SceneObject& panel = loading_panel(ui, canvas, name, text, bar);
    auto& countdown = panel.add_component<CountdownType>();
    countdown.loadingBar = bar->get_component<engine::Image>();
    countdown.waitTime = countdown_wait_time;
    panel.add_component<Placement>();
    return panel;
}

// A panel whose loader the game manager enables when the loading starts.
template <class LoaderType>
LoaderType& loader_panel(GameSceneParts& parts, SceneObject& canvas, const std::string& name,
                         const std::string& text) {
    SceneObject* bar = nullptr;
    SceneObject& panel = loading_panel(parts.ui, canvas, name, text, bar);
    auto& loader = panel.add_component<LoaderType>();
    loader.Loadings = bar;
    loader.gm = parts.gm;
    return loader;
}

}  // namespace

void build_loading_screens(GameSceneParts& parts, SceneObject& canvas) {
    Gamemng* gm = parts.gm;
    // The way home has a placement of its own, the one for going back to the main menu.
    gm->loadingforads = &countdown_panel<Loadingforads, BackToMainMenuAd>(
        parts.ui, canvas, "LoadingForAds", "Back to the menu...");
    gm->loadingfornext = &countdown_panel<Loadingfornext, loadingPanalAds>(
        parts.ui, canvas, "LoadingForNext", "Next level...");

    auto& loading = loader_panel<Loading>(parts, canvas, "LoadingScreen", "Loading...");
    loading.set_enabled(false);
    gm->loadingscreen = &loading.object();

    auto& main_loading =
        loader_panel<Mainloading>(parts, canvas, "MainLoadingScreen", "Loading level...");
    main_loading.car = gm->car;
    main_loading.set_enabled(false);
    main_loading.object().add_component<loadingPanalAds>();
    gm->mainloadingscreen = &main_loading.object();
}

}  // namespace game_scene
