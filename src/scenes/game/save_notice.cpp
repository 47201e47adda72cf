#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/notices/savenotice.hpp"

namespace game_scene {

void build_save_notice(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    // Built last so that it lies over every panel; it takes no taps, so whatever the player
    // was about to press still works.
    SceneObject& banner =
        ui.panel(canvas, "SaveNotice", UiPlace::at(bottom, {0, 90}, {1500, 110}), colors::danger);
    // Upright, as wide as the window leaves room for, and two lines deep.
    UiBuilder::upright(banner, UiPlace::at(bottom, {0, 110}, {1020, 150}));
    banner.get_component<engine::Image>()->raycast_target = false;
    ui.label(banner, "Text", UiPlace::fill(12.0f), ui_text("disk_full_text"), 40, colors::text,
             true);
    // Told at start, so it sits on the main menu, between the title and Play over the car's
    // stand, clear of every button; it hides with the menu and waits there for the player.
    // Upright, deeper, under the menu's two icon adverts.
    SceneObject& salvage = ui.panel(*parts.gm->MainMenu, "SalvageNotice",
                                    UiPlace::at(top, {0, -345}, {1100, 150}), colors::danger);
    UiBuilder::upright(salvage, UiPlace::at(top, {0, -775}, {1000, 210}));
    salvage.get_component<engine::Image>()->raycast_target = false;
    engine::TextLabel& salvage_text =
        ui.label(salvage, "Text", UiPlace::fill(12.0f), "", 34, colors::text, true);
    auto& notice = parts.scene.create_object("SaveNotice").add_component<Savenotice>();
    notice.banner = &banner;
    notice.salvagebanner = &salvage;
    notice.salvagetext = &salvage_text;
}

}  // namespace game_scene
