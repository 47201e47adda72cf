/*
 * Creates the driving HUD, the two map overlays and the tutorial as children of a given canvas,
 * and stores pointers to them in the manager, the level object, the controls layout and the
 * failure component. Taps travel the other way: the button callbacks hold copied component
 * pointers, because they run after the build call has returned and its locals are gone. The
 * pointers in the parts struct are used without a null check, so they must be set by the time they
 * are read. Creation order matters as well, since later siblings lie over earlier ones and the
 * tutorial's hints are identified by child position.
 */
#include <string>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/settings/driving_controls.hpp"
#include "presentation/sound/checkforsounds.hpp"
#include "presentation/sound/now_playing.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/notices/show_for.hpp"

namespace game_scene {

using engine::TextLabel;

namespace {

// The map view: a back button on the side the player's thumbs are.
SceneObject& map_overlay(GameSceneParts& parts, SceneObject& canvas, const std::string& name,
                         glm::vec2 corner, float side) {
    UiBuilder& ui = parts.ui;
    SceneObject& overlay = ui.group(canvas, name, UiPlace::fill());
    ui.label(overlay, "Title", UiPlace::at(top, {0, -70}, {900, 90}), ui_text("map"), 64,
             colors::text, true);
    // The sign in side turns the offset inwards from the chosen corner: bottom_left with 1 gives x
    // = 220, bottom_right with -1 gives x = -220. The callback is the same onmapbutton that the
    // HUD's map buttons call, so that one method has to handle both opening and leaving the map.
    ui.button(overlay, "BackToDriving", UiPlace::at(corner, {side * 220, 120}, {340, 130}),
              ui_text("drive"), colors::primary, [gm = parts.gm] { gm->onmapbutton(); });
    overlay.set_active(false);
    return overlay;
}

}  // namespace

void build_gameplay_ui(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& hud = ui.group(canvas, "GameplayUI", UiPlace::fill());
    gm->gameplayui = &hud;

    // The driving controls go in before the labels and buttons below, and the layout pointer is
    // read from parts only after this call. Keep that order when adding widgets to the HUD.
    build_driving_controls(parts, hud);

    parts.levelm->levelnumbertext =
        &ui.label(hud, "LevelText", UiPlace::at(top, {0, -60}, {420, 90}), "Level 01", 60,
                  colors::text, true);
    gm->collisiontext1 =
        &ui.label(hud, "CollisionText", UiPlace::at(top, {0, -380}, {420, 60}), " ", 40);
    UiBuilder::upright(*gm->collisiontext1, UiPlace::at(top_left, {250, -400}, {420, 60}));

    // The corner buttons of each hand: pause and options by one thumb, map and music by the
    // other; the layout layer shows one hand's set.
    DrivingControls* layout = parts.driving_controls;
    // Builds one hand's four buttons and writes them through the reference parameters, straight
    // into the layout's fields. For left = false, near is top_left and in is 1: pause sits at x =
    // 110 and options at 270 from the left edge, map at -110 and music at -270 from the right
    // edge. For left = true both corners and signs swap, which gives the exact mirror image.
    const auto corner_buttons = [&](bool left, SceneObject*& pause, SceneObject*& options,
                                    SceneObject*& map, SceneObject*& change) {
        const glm::vec2 near = left ? top_right : top_left;
        const glm::vec2 far = left ? top_left : top_right;
        const float in = left ? -1.0f : 1.0f;
        const std::string hand = left ? "Left" : "";
        pause =
            &ui.button(hud, "PauseButton" + hand, UiPlace::at(near, {in * 110, -90}, {140, 120}),
                       "II", colors::secondary, [gm] { gm->pause(); });
        map = &ui.button(hud, "MapButton" + hand, UiPlace::at(far, {-in * 110, -90}, {140, 120}),
                         ui_text("map_button"), colors::secondary, [gm] { gm->onmapbutton(); });
        // The callback reads optionspanel at the moment of the tap, not now, so the options dialog
        // may be built after the HUD.
        options =
            &ui.button(hud, "OptionsButton" + hand, UiPlace::at(near, {in * 270, -90}, {140, 120}),
                       ui_text("opt"), colors::secondary, [gm] { panel::show(gm->optionspanel); });
        // Created without a click handler, because the caption component it has to call does not
        // exist yet; the loop after the NowPlaying setup adds the listener to both hands' buttons.
        change = &ui.button(hud, "MusicButton" + hand,
                            UiPlace::at(far, {-in * 270, -90}, {140, 120}), "", colors::secondary);
        // The icon lies over the button, so it must not be a raycast target, or it would catch
        // taps meant for the button.
        ui.panel(*change, "Icon", UiPlace::at(center, {0, 0}, {80, 80}), colors::text, "music")
            .get_component<engine::Image>()
            ->raycast_target = false;
    };
    corner_buttons(false, layout->righthandpausebutton, layout->righthandoptionsbutton,
                   layout->righthandmap, layout->righthandmusicchange);
    corner_buttons(true, layout->lefthandpausebutton, layout->lefthandoptionsbutton,
                   layout->lefthandmap, layout->lefthandmusicchange);
    gm->pausebutton = layout->righthandpausebutton;

    // Under the far corner's buttons, its question over its answers, so that it keeps clear
    // of the dashboard at the top's middle.
    SceneObject& feedback =
        ui.group(hud, "Feedback", UiPlace::at(top_right, {-260, -255}, {420, 170}));
    // Upright, the dashboard takes the top's middle: the vote stands under it, at the side.
    UiBuilder::upright(feedback, UiPlace::at(top_right, {-230, -420}, {420, 170}));
    // A vote, not a difficulty switch: it says what it asks.
    ui.label(feedback, "FeedbackQuestion", UiPlace::at(top, {0, -25}, {420, 50}),
             ui_text("how_was_this_level"), 32);
    // The anchors at 0.25 and 0.75 of the 420 wide group are 210 apart, so the two 190 wide
    // buttons leave a gap of 20. The callbacks pass the fixed words "Easy" and "Hard", independent
    // of the captions shown, so a change of wording does not alter the vote.
    SceneObject& easy =
        ui.button(feedback, "FeedbackEasy", UiPlace::at({0.25f, 0.0f}, {0, 50}, {190, 90}),
                  ui_text("too_easy"), colors::good, [gm] { gm->onfeedback("Easy"); });
    SceneObject& hard =
        ui.button(feedback, "FeedbackHard", UiPlace::at({0.75f, 0.0f}, {0, 50}, {190, 90}),
                  ui_text("too_hard"), colors::danger, [gm] { gm->onfeedback("Hard"); });
    gm->Feedbackbuttons = {&easy, &hard};
    TextLabel& thanks =
        ui.label(feedback, "FeedbackThankyou", UiPlace::at(bottom, {0, 50}, {420, 90}),
                 ui_text("feedback_thanks"), 32);
    // The thanks line occupies the same strip at the bottom of the group as the two vote buttons,
    // so it starts hidden to keep from overlapping them.
    thanks.object().set_active(false);
    gm->Feedback_Thankyou = &thanks.object();

    // The music button names the track it starts, for a moment, under the dashboard.
    SceneObject& now_playing = ui.panel(hud, "NowPlaying", UiPlace::at(top, {0, -310}, {760, 70}),
                                        {0.05f, 0.06f, 0.08f, 0.72f});
    UiBuilder::upright(now_playing, UiPlace::at(top, {0, -600}, {760, 70}));
    now_playing.get_component<engine::Image>()->raycast_target = false;
    now_playing.add_component<ShowFor>();
    auto& track_name = now_playing.add_component<NowPlaying>();
    track_name.music = parts.music;
    track_name.caption =
        &ui.label(now_playing, "Text", UiPlace::fill(6.0f), "", 36, colors::gold, true);
    track_name.titles = {"Cone Cruise", "Parking Lot Funk", "Hairpin Shuffle", "Roundabout Blues"};
    now_playing.set_active(false);
    // Both hands' buttons share one caption component. The listener keeps its address, so the
    // component must live as long as the buttons do.
    for (SceneObject* button : {layout->righthandmusicchange, layout->lefthandmusicchange}) {
        button->get_component<engine::Button>()->add_listener(
            [np = &track_name] { np->onclick(); });
    }

    // The outcome text and the two dimming panels are children of the canvas, not of the HUD, so
    // they do not depend on the HUD being active.
    Failure& failure = *parts.failure;
    failure.fpc = &ui.label(canvas, "OutcomeText", UiPlace::at(center, {0, 180}, {1400, 160}), "",
                            110, colors::gold, true);
    failure.alternate_Image =
        &ui.panel(canvas, "AlternateImage", UiPlace::fill(), {0.0f, 0.0f, 0.0f, 0.35f});
    failure.alternate_Image->set_active(false);
    failure.newimage = &ui.panel(canvas, "NewImage", UiPlace::fill(), {0.0f, 0.0f, 0.0f, 0.35f});
    failure.newimage->set_active(false);

    gm->alternatelefthandmap = &map_overlay(parts, canvas, "MapOverlayLeft", bottom_left, 1.0f);
    gm->alternaterighthandmap = &map_overlay(parts, canvas, "MapOverlayRight", bottom_right, -1.0f);
}

void build_tutorial(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    SceneObject& tut = ui.group(canvas, "Tutorial", UiPlace::fill());
    // Dims the menu under it and takes its taps: the first start begins with this Play.
    tut.add_component<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.45f};
    // The base must stay the first child of the tutorial: it takes index 0, which is what puts the
    // hints at 1 to 6. A child inserted before or among the hints would shift them.
    SceneObject& base =
        ui.panel(tut, "Base", UiPlace::at(center, {0, 40}, {1000, 420}), colors::dialog);
    ui.label(base, "Title", UiPlace::at(top, {0, -70}, {900, 90}), ui_text("how_to_drive"), 60,
             colors::text, true);
    ui.label(base, "Text", UiPlace::at(center, {0, 10}, {900, 120}), ui_text("tutorial_text"), 40);
    ui.button(base, "PlayButton", UiPlace::at(bottom, {0, 90}, {360, 120}), ui_text("play"),
              colors::primary, [gm = parts.gm] { gm->ontutplay(); });
    struct Hint {
        const char* name;
        const char* text;
    };
    // Children 1 to 6, by control type, right-handed then left-handed layout.
    const Hint hints[] = {
        {"HintButtonsRight", "Steer on the left, gas and brake on the right"},
        {"HintButtonsLeft", "Steer on the right, gas and brake on the left"},
        {"HintWheelRight", "Turn the wheel on the left"},
        {"HintWheelLeft", "Turn the wheel on the right"},
        {"HintTiltRight", "Tilt to steer; gas on the right"},
        {"HintTiltLeft", "Tilt to steer; gas on the left"},
    };
    // The array order becomes the child order, so the wheel's pair lands at 3 and 4. The six
    // labels share one place on the screen, hence each starts hidden and only one should be shown
    // at a time. Upright, the box is narrower but taller, 1000 by 120 instead of 1200 by 80, which
    // leaves room for a long hint to wrap.
    for (const Hint& h : hints) {
        TextLabel& hint = ui.label(tut, h.name, UiPlace::at(bottom, {0, 300}, {1200, 80}), h.text,
                                   42, colors::gold, true);
        UiBuilder::upright(hint, UiPlace::at(bottom, {0, 300}, {1000, 120}));
        hint.object().set_active(false);
    }
    tut.set_active(false);  // the manager's start shows it until the tutorial is played
    parts.gm->newtut = &tut;

    // This panel gets no children here; it gives the manager's tutorial field a real but inactive
    // object to point to.
    SceneObject& old = ui.panel(canvas, "OldTutorial", UiPlace::fill(), colors::backdrop);
    old.set_active(false);
    parts.gm->tutorial = &old;
}

}  // namespace game_scene
