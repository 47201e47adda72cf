/*
 * Builds the consent screen: a titled backdrop, a privacy dialog and a full-screen loading panel.
 * The dialog and the loading panel start inactive and are handed by pointer to one PrivacyManager,
 * whose methods the dialog's buttons call. Whether a policy address is set decides the wording and
 * the button layout.
 */
#include "scenes/consent_scene.hpp"

#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/ui_builder.hpp"
#include "services/consent/privacy_manager.hpp"
#include "services/loading/ls.hpp"

void build_consent_scene(engine::Scene& scene) {
    using namespace ui_anchors;
    namespace colors = ui_colors;
    UiBuilder ui(scene);
    engine::SceneObject& canvas = ui.canvas("Canvas", 0);
    engine::SceneObject& screen = ui.panel(canvas, "Backdrop", UiPlace::fill(), colors::screen);
    // Upright, the same column narrowed to the window's width.
    UiBuilder::upright(ui.label(screen, "Title", UiPlace::at(top, {0, -150}, {1400, 180}),
                                ui_text("cone_drive"), 130, colors::primary, true),
                       UiPlace::at(top, {0, -300}, {1000, 180}));

    // Created before the buttons because their handlers capture it by reference; it has to live as
    // long as they can be clicked.
    auto& manager = scene.create_object("PrivacyManager").add_component<PrivacyManager>();

    engine::SceneObject& privacy = ui.panel(
        canvas, "PrivacyPanel", UiPlace::at(center, {0, -60}, {1300, 640}), colors::dialog);
    UiBuilder::upright(privacy,
                       UiPlace::at(center, {0, -60}, {UiBuilder::upright_dialog_width, 640}));
    ui.label(privacy, "Title", UiPlace::at(top, {0, -80}, {1200, 100}), ui_text("your_privacy"), 70,
             colors::text, true);
    // Read once, at build time, so a later change of the setting does not alter a scene already
    // built.
    const bool policy = !engine::app().settings().privacy_policy_url.empty();
    UiBuilder::upright(ui.label(privacy, "Text", UiPlace::at(center, {0, 90}, {1180, 80}),
                                ui_text("consent_text"), 40),
                       UiPlace::at(center, {0, 90}, {940, 80}));
    // Stands 80 below the first line, exactly the height of one label, so the two lines neither
    // overlap nor leave a gap.
    UiBuilder::upright(
        ui.label(privacy, "Text2", UiPlace::at(center, {0, 10}, {1180, 80}),
                 policy ? ui_text("accept_policy_to_play") : ui_text("accept_to_play"), 40),
        UiPlace::at(center, {0, 10}, {940, 80}));

    // With no policy page set there is no button for it, and Accept stands alone in the middle.
    ui.button(privacy, "PolicyButton", UiPlace::at(bottom, {-250, 110}, {420, 130}),
              ui_text("privacy_policy"), colors::secondary, [&manager] { manager.OpenPrivacy(); })
        .set_active(policy);
    // Beside the policy button the centres are 500 apart, which leaves 80 between two buttons 420
    // wide.
    ui.button(privacy, "AcceptButton",
              UiPlace::at(bottom, {policy ? 250.0f : 0.0f, 110}, {420, 130}), ui_text("accept"),
              colors::primary, [&manager] { manager.Accept(); });
    privacy.set_active(false);
    manager.privacypanal = &privacy;

    // The six seconds before the game are seen to move: the bar grows while it waits.
    engine::SceneObject& loading = ui.panel(canvas, "Loading", UiPlace::fill(), colors::screen);
    ui.label(loading, "Text", UiPlace::at(center, {0, 0}, {1000, 120}), ui_text("loading"), 70);
    engine::SceneObject& bar =
        ui.bar(loading, "Bar", UiPlace::at(bottom, {0, 180}, {1200, 50}), colors::primary);
    // The upright place goes to the parent of the object ui.bar returns, while the returned
    // object's own Image is what Ls receives as loadingBar.
    UiBuilder::upright(*bar.parent(), UiPlace::at(bottom, {0, 300}, {900, 50}));
    loading.add_component<Ls>().loadingBar = bar.get_component<engine::Image>();
    loading.set_active(false);
    manager.loading = &loading;
}
