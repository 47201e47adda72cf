#include <string>

#include "driving/level_selection_handler.hpp"
#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

void build_main_menu(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& menu = ui.panel(canvas, "MainMenu", UiPlace::fill(), colors::screen);
    ui.label(menu, "Title", UiPlace::at(top, {0, -170}, {1000, 200}), "CONE DRIVE", 110,
             colors::primary, true);
    ui.button(menu, "PlayButton", UiPlace::at(center, {0, -40}, {520, 170}), "PLAY",
              colors::primary, [gm] { gm->Play(); });
    gm->coinbartext =
        &ui.cone_counter(menu, "CoinBar", UiPlace::at(top_right, {-230, -80}, {380, 100}));
    ui.button(menu, "OptionsButton", UiPlace::at(bottom_left, {150, 110}, {220, 120}), "Options",
              colors::secondary, [gm] {
                  if (gm->optionspanel) gm->optionspanel->set_active(true);
              });
    ui.button(menu, "PrivacyButton", UiPlace::at(bottom_left, {400, 110}, {220, 120}), "Privacy",
              colors::secondary, [gm] { gm->privacymine(); });
    ui::unwired(ui.button(menu, "RateButton", UiPlace::at(bottom_right, {-400, 110}, {220, 120}),
                          "Rate", colors::secondary),
                "the rating panel");
    ui::unwired(
        ui.button(menu, "MoreAppsButton", UiPlace::at(bottom_right, {-150, 110}, {220, 120}),
                  "More", colors::secondary),
        "the more-apps link");
    ui::unwired(ui.button(menu, "ExitButton", UiPlace::at(top_left, {110, -80}, {160, 100}), "Quit",
                          colors::danger),
                "the exit panel");
    ui.button(menu, "WatchVideoButton", UiPlace::at(center, {0, -240}, {520, 120}), "+100 cones",
              colors::good, [gm] { gm->showvideomain(); });
    ui.button(menu, "StoreButton", UiPlace::at(top_right, {-230, -200}, {380, 100}), "Store",
              colors::secondary, [gm] { gm->onstoreopen(); });
    gm->MainMenu = &menu;

    // Under the menu's Play button: the garage strip the vehicle chooser lives on.
    SceneObject& op2 =
        ui.panel(canvas, "OP2", UiPlace::at(bottom, {0, 110}, {760, 130}), colors::dialog);
    ui.label(op2, "Text", UiPlace::fill(10.0f), "Your car", 48);
    gm->OP2 = &op2;

    SceneObject& rated =
        ui.panel(canvas, "AlreadyRated", UiPlace::at(center, {0, 0}, {800, 200}), colors::dialog);
    ui.label(rated, "Text", UiPlace::fill(10.0f), "Thanks, you already rated us!", 44);
    rated.set_active(false);
    gm->alreadyrated = &rated;
}

void build_level_selection(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& screen = ui.panel(canvas, "LevelSelection", UiPlace::fill(), colors::screen);
    ui.label(screen, "Title", UiPlace::at(top, {0, -80}, {1200, 110}), "Select level", 80,
             colors::text, true);
    SceneObject& grid = ui.group(screen, "LevelGrid", UiPlace::at(center, {0, -40}, {1520, 780}));
    auto& handler = screen.add_component<LevelSelectionHandler>();
    constexpr int columns = 10;
    constexpr glm::vec2 cell{150.0f, 97.0f};
    for (int i = 0; i < Gamemng::level_buttons; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        const glm::vec2 at{(static_cast<float>(col) - 4.5f) * cell.x,
                           (3.5f - static_cast<float>(row)) * cell.y};
        SceneObject& b = ui.button(grid, "LevelButton" + std::to_string(i + 1),
                                   UiPlace::at(center, at, {132, 82}), std::to_string(i + 1),
                                   colors::dim, [gm, i] { gm->onlevelclick(i); });
        b.get_component<engine::Image>()->sprite = gm->originalsprite;
        b.get_component<engine::Button>()->set_interactable(false);
        SceneObject& shine =
            ui.panel(b, "Shine", UiPlace::fill(-6.0f), {1.0f, 0.9f, 0.3f, 0.45f}, "glow");
        shine.get_component<engine::Image>()->raycast_target = false;
        shine.set_active(false);
        handler.shiners.push_back(&shine);
    }
    gm->levelselection = &grid;

    SceneObject& scroll = ui.panel(
        screen, "Scrollbar", UiPlace::at({1.0f, 0.5f}, {-90, -40}, {30, 780}), colors::dim, "bar");
    scroll.add_component<engine::ScrollBar>();
    gm->scrollbars = &scroll;

    ui.button(screen, "BackButton", UiPlace::at(top_left, {130, -80}, {200, 110}), "Back",
              colors::secondary, [gm] { gm->onlevelselectionback(); });
    gm->skipbuttonlevelselection =
        &ui.button(screen, "SkipButton", UiPlace::at(top_right, {-170, -80}, {280, 110}),
                   "Skip level", colors::good, [gm] { gm->onlevelselectionskip(); });
    screen.set_active(false);
    gm->LevelSelection = &screen;
}

// Options, privacy and quit: the panels the main menu opens over itself.
void build_menu_dialogs(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& options = ui.dialog(canvas, "OptionsPanel", {1200, 760}, "Options");
    ui.button(UiBuilder::dialog_box(options), "CloseButton",
              UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              [o = &options] { o->set_active(false); });
    gm->optionspanel = &options;

    SceneObject& privacy = ui.dialog(canvas, "PrivacyPanel", {1200, 700}, "Privacy");
    SceneObject& privacy_box = UiBuilder::dialog_box(privacy);
    ui.label(privacy_box, "Text", UiPlace::at(center, {0, 20}, {1100, 200}),
             "We send anonymous play events to improve the game.", 40);
    ui.button(privacy_box, "CloseButton", UiPlace::at(bottom, {0, 90}, {280, 110}), "OK",
              colors::primary, [o = &privacy] { o->set_active(false); });
    gm->PrivacyPanel = &privacy;

    SceneObject& exit = ui.dialog(canvas, "ExitPanel", {1000, 520}, "Quit the game?");
    SceneObject& exit_box = UiBuilder::dialog_box(exit);
    ui::unwired(ui.button(exit_box, "YesButton", UiPlace::at(bottom, {-200, 100}, {300, 120}),
                          "Yes", colors::danger),
                "quitting");
    ui.button(exit_box, "NoButton", UiPlace::at(bottom, {200, 100}, {300, 120}), "No",
              colors::secondary, [o = &exit] { o->set_active(false); });
    gm->exitpanel = &exit;
}

}  // namespace game_scene
