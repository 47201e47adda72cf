/*
 * Builds the panels that end or interrupt a drive: failed, completed, paused, the revive offer and
 * the skip offers reached from a pause. Panels and changing labels are published through Gamemng,
 * while a few go to the Failure in parts. Most buttons forward to a Gamemng handler, but the
 * revive ones look up the Failure of the vehicle in use at the moment of the press. Both parts.gm
 * and parts.failure must be set before the result panels are built, since their fields are written
 * directly.
 */
#include "driving/failure.hpp"
#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/ads/failpanelads.hpp"
#include "services/ads/pausepanelads.hpp"
#include "services/ads/successpanelads.hpp"
#include "services/loading/loadingscreen.hpp"

namespace game_scene {

namespace {

// The revive controls act on the outcome detection of the vehicle in use, which the vehicle
// chooser keeps in the game manager's `managerfailure`.
Failure* in_use(Gamemng* gm) {
    // Gives null when no vehicle has been chosen, and passes on whatever get_component returns
    // otherwise, so callers test the result before using it. Call it inside the handler: a pointer
    // fetched while building would stay with the old vehicle after a change.
    return gm->managerfailure ? gm->managerfailure->get_component<Failure>() : nullptr;
}

}  // namespace

void build_result_panels(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& failed = ui.dialog(canvas, "FailedPanel", {1000, 700}, ui_text("level_failed"));
    SceneObject& fbox = UiBuilder::dialog_box(failed);
    gm->failtextconessnumbertext =
        &ui.cone_counter(fbox, "Cones", UiPlace::at(top, {0, -190}, {360, 100}));
    gm->collisiontext2 =
        &ui.label(fbox, "CollisionText", UiPlace::at(top, {0, -280}, {700, 60}), " ", 40);
    // Both result panels keep one order from left to right: home, again, onwards. The
    // scripts reach the buttons by child index, so the build order stays.
    ui.button(fbox, "RestartButton", UiPlace::at(bottom, {0, 130}, {260, 130}), ui_text("restart"),
              colors::primary, [gm] { gm->onfailrestart(); });
    // Built second but placed leftmost: position comes from x (-300, 0, 300), while the child
    // index comes from the order of these calls. Move a button by its coordinates, not by moving
    // its call.
    ui.button(fbox, "HomeButton", UiPlace::at(bottom, {-300, 130}, {260, 130}), ui_text("home"),
              colors::secondary, [gm] { gm->onfailhome(); });
    // The fail handler runs first, then the same opener as the pause panel's skip button, so a
    // change to onpauseskipperopen affects both panels.
    ui.button(fbox, "SkipButton", UiPlace::at(bottom, {300, 130}, {260, 130}), ui_text("skip"),
              colors::good, [gm] {
                  gm->onfailskip();
                  gm->onpauseskipperopen();
              });
    ui.button(fbox, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              [gm] {
                  // Closing the result is leaving it: the car is let go, and home it is.
                  gm->newfailclose();
                  gm->onfailhome();
              });
    ui.button(fbox, "ReviveButton", UiPlace::at(center, {0, -85}, {520, 110}), ui_text("revive"),
              colors::good, [gm] {
                  if (Failure* failure = in_use(gm)) failure->offerrevive();
              });
    // The label goes to the Failure held in parts at build time, unlike the revive button above,
    // which finds its Failure on each press.
    parts.failure->reasontext =
        &ui.label(fbox, "Reason", UiPlace::at(top, {0, -335}, {800, 50}), "", 44, colors::text);
    failed.add_component<Failpanelads>();
    gm->failedpanel = &failed;

    SceneObject& success =
        ui.dialog(canvas, "SuccessPanel", {1000, 700}, ui_text("level_completed"));
    SceneObject& sbox = UiBuilder::dialog_box(success);
    gm->completetextconessnumbertext =
        &ui.cone_counter(sbox, "Cones", UiPlace::at(top, {0, -190}, {360, 100}));
    gm->completebuttontext =
        &ui.label(sbox, "Reward", UiPlace::at(top, {0, -280}, {700, 60}), "", 40);
    // Here the onward button is built first, so child indices differ from those of the failed
    // panel although the places on screen match.
    ui.button(sbox, "NextButton", UiPlace::at(bottom, {300, 130}, {260, 130}), ui_text("next"),
              colors::primary, [gm] { gm->onsuccessnext(); });
    ui.button(sbox, "RestartButton", UiPlace::at(bottom, {0, 130}, {260, 130}), ui_text("restart"),
              colors::secondary, [gm] { gm->onsuccessrestart(); });
    ui.button(sbox, "HomeButton", UiPlace::at(bottom, {-300, 130}, {260, 130}), ui_text("home"),
              colors::secondary, [gm] { gm->onsuccesshome(); });
    parts.failure->rewardtext = &ui.label(sbox, "Earned", UiPlace::at(top, {0, -360}, {700, 80}),
                                          "", 60, colors::gold, true);
    success.add_component<Successpanelads>();
    gm->successpanel = &success;
}

void build_pause_and_revive(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& pause = ui.dialog(canvas, "PausePanel", {900, 700}, ui_text("paused"));
    SceneObject& pbox = UiBuilder::dialog_box(pause);
    ui.button(pbox, "ResumeButton", UiPlace::at(center, {0, 60}, {420, 120}), ui_text("resume"),
              colors::primary, [gm] { gm->onpauseresume(); });
    ui.button(pbox, "RestartButton", UiPlace::at(center, {-220, -110}, {360, 110}),
              ui_text("restart"), colors::secondary, [gm] { gm->onpauserestart(); });
    ui.button(pbox, "HomeButton", UiPlace::at(center, {220, -110}, {360, 110}), ui_text("home"),
              colors::secondary, [gm] { gm->onpausehome(); });
    ui.button(pbox, "SkipButton", UiPlace::at(bottom, {0, 90}, {420, 110}), ui_text("skip_level"),
              colors::good, [gm] { gm->onpauseskipperopen(); });
    pause.add_component<Pausepanelads>();
    gm->pausepanel = &pause;

    // The offer has three answers besides running out: a video, cones or declining. The countdown
    // component sits on the panel itself and is wired to the bar's image and to the Failure in
    // parts.
    SceneObject& revive = ui.dialog(canvas, "RevivePanel", {1000, 640}, ui_text("continue"));
    SceneObject& rbox = UiBuilder::dialog_box(revive);
    SceneObject& bar =
        ui.bar(rbox, "Countdown", UiPlace::at(top, {0, -180}, {700, 50}), colors::primary);
    auto& countdown = revive.add_component<loadingscreen>();
    countdown.loadingBar = bar.get_component<engine::Image>();
    countdown.failscript = parts.failure;
    countdown.waitTime = countdown_wait_time;
    // onrevivenew runs on every press; the video is asked for only if a vehicle in use has a
    // Failure.
    ui.button(rbox, "ReviveVideoButton", UiPlace::at(center, {-220, -40}, {380, 130}),
              ui_text("watch_video"), colors::good, [gm] {
                  gm->onrevivenew();
                  if (Failure* failure = in_use(gm)) failure->showvideomain();
              });
    // Goes straight to the Failure without onrevivenew, so a press with none in use does nothing.
    ui.button(rbox, "ReviveConesButton", UiPlace::at(center, {220, -40}, {380, 130}),
              ui_text("revive_200_cones"), colors::primary, [gm] {
                  if (Failure* failure = in_use(gm)) failure->onclickrevivecones();
              });
    // Declining ends the offer at once, as its countdown would.
    ui.button(rbox, "BackButton", UiPlace::at(bottom, {0, 80}, {300, 100}), ui_text("no_thanks"),
              colors::dim, [gm, &revive] {
                  // The panel is hidden before onfailnew runs, and it is hidden even when no
                  // Failure is found, so the offer cannot stay up after being declined.
                  gm->onreviveback();
                  revive.set_active(false);
                  if (Failure* failure = in_use(gm)) failure->onfailnew();
              });
    gm->revivepanel = &revive;
}

// Builds the two skip offers of the pause flow through skip_offer, which also fills the label
// fields whose addresses are passed in.
void build_pause_skips(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    gm->onpauseskipper = &skip_offer(
        ui, canvas, "OnPauseSkipper", "Skip this level?", {&gm->onpauskippertext},
        {{"VideoButton", "Watch video", colors::good, [gm] { gm->showvideopauseone(); }},
         {"ConesButton", "200 cones", colors::primary, [gm] { gm->onpausecones(); }}},
        [gm] { gm->onpauseskippercross(); });
    // The video and cones buttons call the same handlers as in the first offer, with no argument
    // to tell the two panels apart. Only Play and the close button have handlers of their own.
    // With three choices the buttons sit at -340, 0 and 340.
    gm->onpauseskippersecond = &skip_offer(
        ui, canvas, "OnPauseSkipperSecond", "Skip again?",
        {&gm->onpauseskippersecondtext, &gm->onpauseskippersecondtexttwo},
        {{"VideoButton", "Watch video", colors::good, [gm] { gm->showvideopauseone(); }},
         {"ConesButton", "200 cones", colors::primary, [gm] { gm->onpausecones(); }},
         {"PlayButton", "Play", colors::secondary,
          [gm] { gm->onsecondpauseskipperpanelContinueplay(); }}},
        [gm] { gm->onsecondpauseskipperpanelcross(); });
}

}  // namespace game_scene
