#include "scenes/consent_scene.hpp"

#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "scenes/ui_builder.hpp"
#include "services/consent/privacy_manager.hpp"
#include "services/loading/ls.hpp"

void build_consent_scene(engine::Scene& scene) {
    using namespace ui_anchors;
    namespace colors = ui_colors;
    UiBuilder ui(scene);
    engine::SceneObject& canvas = ui.canvas("Canvas", 0);
    engine::SceneObject& screen = ui.panel(canvas, "Backdrop", UiPlace::fill(), colors::screen);
    ui.label(screen, "Title", UiPlace::at(top, {0, -150}, {1400, 180}), "CONE DRIVE", 130,
             colors::primary, true);

    auto& manager = scene.create_object("PrivacyManager").add_component<PrivacyManager>();

    engine::SceneObject& privacy = ui.panel(
        canvas, "PrivacyPanel", UiPlace::at(center, {0, -60}, {1300, 640}), colors::dialog);
    ui.label(privacy, "Title", UiPlace::at(top, {0, -80}, {1200, 100}), "Your privacy", 70,
             colors::text, true);
    ui.label(privacy, "Text", UiPlace::at(center, {0, 90}, {1180, 80}),
             "Your play events are kept in a file on this computer only.", 40);
    ui.label(privacy, "Text2", UiPlace::at(center, {0, 10}, {1180, 80}),
             "Please accept our privacy policy to play.", 40);
    ui.button(privacy, "PolicyButton", UiPlace::at(bottom, {-250, 110}, {420, 130}),
              "Privacy policy", colors::secondary, [&manager] { manager.OpenPrivacy(); });
    ui.button(privacy, "AcceptButton", UiPlace::at(bottom, {250, 110}, {420, 130}), "Accept",
              colors::primary, [&manager] { manager.Accept(); });
    privacy.set_active(false);
    manager.privacypanal = &privacy;

    // The six seconds before the game are seen to move: the bar grows while it waits.
    engine::SceneObject& loading = ui.panel(canvas, "Loading", UiPlace::fill(), colors::screen);
    ui.label(loading, "Text", UiPlace::at(center, {0, 0}, {1000, 120}), "Loading...", 70);
    engine::SceneObject& bar =
        ui.bar(loading, "Bar", UiPlace::at(bottom, {0, 180}, {1200, 50}), colors::primary);
    loading.add_component<Ls>().loadingBar = bar.get_component<engine::Image>();
    loading.set_active(false);
    manager.loading = &loading;
}
