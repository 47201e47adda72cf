/*
 * Builds the store, the level-skip offers, the reward and help offers and the rating dialog under
 * the canvas. The builders get a dialog from UiBuilder, fill the box inside it, and leave raw,
 * non-owning pointers in Gamemng to the panels and to the parts that change later. Until its
 * builder has run, such a field does not point at anything built here. The button lambdas keep the
 * Gamemng pointer and call its handlers on a press, so that object has to outlive the buttons.
 */
#include <functional>
#include <initializer_list>
#include <string>

#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/rating/checking_rate.hpp"
#include "services/rating/two_seconds.hpp"

namespace game_scene {

using engine::TextLabel;

// Lays out one skip dialog for callers that differ only in wording, buttons and close action; the
// pause offers use it too. Each entry of texts is the address of a caller's label pointer, which
// is set to a new blank label, so the wording can be written later through that pointer. Neither
// list is kept after the call, and storing the returned panel is up to the caller.
SceneObject& skip_offer(UiBuilder& ui, SceneObject& canvas, const std::string& name,
                        const std::string& title, std::initializer_list<TextLabel**> texts,
                        std::initializer_list<Choice> choices, std::function<void()> on_close) {
    SceneObject& panel = ui.dialog(canvas, name, {1100, 620}, title);
    SceneObject& box = UiBuilder::dialog_box(panel);
    // Rows go down from the top edge, 80 apart: two labels land at -180 and -260, and at 70 high
    // they leave a gap of 10.
    float y = -180.0f;
    for (TextLabel** text : texts) {
        *text = &ui.label(box, "Text", UiPlace::at(top, {0, y}, {980, 70}), "", 42);
        y -= 80.0f;
    }
    // Two buttons are 380 wide and 460 apart; three are 310 wide and 340 apart, spanning 990 of
    // the 1100 wide dialog. A fourth would need 3 * 340 + 310 = 1330 and run past its edges.
    const float step = choices.size() > 2 ? 340.0f : 460.0f;
    // Centres the row on x = 0: two choices sit at -230 and 230, three at -340, 0 and 340, and one
    // alone at 0. For an empty list the unsigned size() - 1 wraps round, but the loop then never
    // uses x.
    float x = -0.5f * step * static_cast<float>(choices.size() - 1);
    for (const Choice& c : choices) {
        ui.button(box, c.name,
                  UiPlace::at(bottom, {x, 100}, {choices.size() > 2 ? 310.0f : 380.0f, 120}),
                  c.caption, c.color, c.on_click);
        x += step;
    }
    ui.button(box, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              std::move(on_close));
    return panel;
}

void build_store_and_level_skips(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& store = ui.dialog(canvas, "StorePanel", {1200, 760}, ui_text("store"));
    SceneObject& st = UiBuilder::dialog_box(store);
    ui.label(st, "BalanceText", UiPlace::at(top, {0, -130}, {600, 50}), ui_text("your_cones"), 38);
    gm->fortesttext = &ui.cone_counter(st, "Cones", UiPlace::at(top, {0, -210}, {380, 100}));
    ui.button(st, "VideoButton", UiPlace::at(center, {0, -60}, {560, 140}),
              ui_text("watch_video_100"), colors::good, [gm] { gm->showvideostore(); });
    ui.button(st, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              [gm] { gm->onstorecross(); });
    gm->storeneedtext = &ui.label(st, "NeedText", UiPlace::at(bottom, {0, 110}, {900, 60}), "", 40);
    gm->storepanel = &store;
    // Over the main menu it covers the menu's icon adverts, which float above everything.
    pause_menu_icons(parts, store);

    gm->askforlevelskiponpanel = &skip_offer(
        ui, canvas, "AskForLevelSkip", "Skip this level?", {&gm->levelskiptext},
        {{"VideoButton", "Watch video", colors::good, [gm] { gm->showvideopausetwo(); }},
         {"ConesButton", "200 cones", colors::primary,
          [gm] { gm->onskipleveloptionswatchcones(); }}},
        [gm] { gm->onskipleveloptionscross(); });
    // The order of the slots is the order of the rows: secondlevelskippertext is the upper line,
    // secondlevelskippertext2 the lower. The third choice switches skip_offer to its narrower
    // buttons.
    gm->secondlevelskipper =
        &skip_offer(ui, canvas, "SecondLevelSkipper", "Skip again?",
                    {&gm->secondlevelskippertext, &gm->secondlevelskippertext2},
                    {{"SkipAgainButton", "Skip another", colors::good,
                      [gm] { gm->onsecondlevelskipperskipnextlevelalso(); }},
                     {"ConesButton", "200 cones", colors::primary,
                      [gm] { gm->onsecondskipleveloptionswatchcones(); }},
                     {"PlayButton", "Play", colors::secondary,
                      [gm] { gm->onsecondlevelskippercontinueplay(); }}},
                    [gm] { gm->onsecondlevelskippercross(); });
}

void build_offers(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& last =
        ui.dialog(canvas, "LastLevelCannotBeSkipped", {1000, 460}, ui_text("last_level"));
    SceneObject& last_box = UiBuilder::dialog_box(last);
    ui.label(last_box, "Text", UiPlace::at(center, {0, -10}, {900, 80}), ui_text("last_level_text"),
             42);
    ui.button(last_box, "CloseButton", UiPlace::at(bottom, {0, 80}, {260, 100}), ui_text("ok"),
              colors::primary, [gm] { gm->onlastlevelcannotbeskippedcross(); });
    gm->LastLevelcannotbeskipped = &last;

    SceneObject& triple =
        ui.dialog(canvas, "ThreeTimesReward", {1100, 640}, ui_text("triple_reward"));
    SceneObject& tbox = UiBuilder::dialog_box(triple);
    gm->rewardtext = &ui.label(tbox, "RewardText", UiPlace::at(top, {0, -150}, {600, 90}), "", 72,
                               colors::gold, true);
    ui.button(tbox, "VideoButton", UiPlace::at(center, {0, -40}, {560, 140}),
              ui_text("watch_video_200"), colors::good, [gm] { gm->threetimeswatchvideo(); });
    // Hidden from the start and kept in missoutbutton for showing later. This function gives the
    // dialog no close button, so while this one is hidden the video button is the only one it adds
    // that can be pressed.
    SceneObject& missout =
        ui.button(tbox, "MissOutButton", UiPlace::at(bottom, {0, 90}, {320, 100}),
                  ui_text("no_thanks"), colors::dim, [gm] { gm->onstorepanelIAPbuttons(0); });
    missout.set_active(false);
    gm->missoutbutton = &missout;
    SceneObject& ring =
        ui.panel(tbox, "MissOutFill", UiPlace::at(top_right, {-90, -90}, {110, 110}),
                 colors::primary, "ring");
    auto* ring_image = ring.get_component<engine::Image>();
    ring_image->fill_method = engine::FillMethod::radial;
    // The ring starts empty; with a radial fill, raising fill_amount sweeps it round. It is only
    // an indicator, so it takes no taps.
    ring_image->fill_amount = 0.0f;
    ring_image->raycast_target = false;
    gm->missoutfillimage = &ring;
    gm->threetimesconesreward = &triple;
    // Also over the store, which keeps the icons paused when this offer closes.
    pause_menu_icons(parts, triple);

    SceneObject& help =
        ui.dialog(canvas, "CollisionHelpOffer", {1100, 620}, ui_text("need_a_hand"));
    SceneObject& hbox = UiBuilder::dialog_box(help);
    ui.label(hbox, "Text", UiPlace::at(center, {0, 40}, {980, 80}), ui_text("collision_help_text"),
             42);
    ui.button(hbox, "YesButton", UiPlace::at(bottom, {-330, 100}, {300, 120}), ui_text("yes"),
              colors::good, [gm] { gm->showvideoadapted(); });
    ui.button(hbox, "NoButton", UiPlace::at(bottom, {0, 100}, {300, 120}), ui_text("no"),
              colors::secondary, [gm] { gm->onLevelCollisionAdaptedno(); });
    ui.button(hbox, "NeverButton", UiPlace::at(bottom, {330, 100}, {300, 120}),
              ui_text("never_ask"), colors::dim, [gm] { gm->onneverask(); });
    gm->watchvideonowcollision = &help;

    // Over every screen, so that a reward paid as an offer closes is still seen.
    gm->rewardtoast = &ui.label(canvas, "RewardToast", UiPlace::at(top, {0, -220}, {700, 120}), "",
                                90, colors::gold, true);
    // The label is a component, so it is hidden through the object that carries it.
    gm->rewardtoast->object().set_active(false);
}

void build_rating(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& rate = ui.dialog(canvas, "RatePanel", {1100, 640}, ui_text("enjoying_cone_drive"));
    SceneObject& rbox = UiBuilder::dialog_box(rate);
    // Each star is an empty outline; its filled image, child 1, shows once it is chosen.
    for (int i = 0; i < 5; ++i) {
        // Stars are centred on the middle one: (i - 2) * 160 gives -320, -160, 0, 160 and 320. The
        // lambda copies i, so each star reports its own number, counted from 0: "Star1" calls
        // rateuspanel(0).
        SceneObject& star = ui.button(
            rbox, "Star" + std::to_string(i + 1),
            UiPlace::at(center, {(static_cast<float>(i) - 2.0f) * 160.0f, 30}, {130, 130}), "",
            colors::gold, [gm, i] { gm->rateuspanel(i); });
        star.get_component<engine::Image>()->sprite = "star_empty";
        // The filled image covers the whole star, so it must not catch taps, or the button beneath
        // would stop getting them.
        SceneObject& filled = ui.panel(star, "Filled", UiPlace::fill(), colors::gold, "star");
        filled.get_component<engine::Image>()->raycast_target = false;
        // Pushed in build order, so on a list that starts empty the index here equals the number
        // passed to rateuspanel.
        gm->rateusimages.push_back(&filled);
    }
    // Answering or closing puts the dialog away; the handlers bring back what it covered.
    gm->thankyoubutton =
        &ui.button(rbox, "ThankYouButton", UiPlace::at(bottom, {0, 90}, {360, 110}),
                   ui_text("thank_you"), colors::secondary, [gm, &rate] {
                       rate.set_active(false);
                       gm->onrated2();
                   });
    // Has the same place and size as the thank-you button, so the two overlap if both are active.
    // Capturing rate by reference outlasts this function because it refers to the panel object
    // itself, not to a local copy; the panel must still exist when the button is pressed.
    gm->rateusbutton = &ui.button(rbox, "RateUsButton", UiPlace::at(bottom, {0, 90}, {360, 110}),
                                  ui_text("rate_us"), colors::primary, [gm, &rate] {
                                      rate.set_active(false);
                                      gm->onrated();
                                  });
    SceneObject& close =
        ui.button(rbox, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                  colors::dim, [gm, &rate] {
                      rate.set_active(false);
                      gm->oncloserate();
                  });
    // Starts hidden, and TwoSeconds on the panel is given the pointer as its cross. Nothing in
    // this function shows it again.
    close.set_active(false);
    rate.add_component<CheckingRate>();
    rate.add_component<TwoSeconds>().cross = &close;
    pause_menu_icons(parts, rate);
    gm->ratepanel = &rate;
}

}  // namespace game_scene
