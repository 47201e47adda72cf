#include <initializer_list>
#include <string>

#include "flow/gamemng.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

using engine::TextLabel;

namespace {

// A level-skip offer: its lines of text, then the ways to pay for the skip.
SceneObject& skip_offer(UiBuilder& ui, SceneObject& canvas, const std::string& name,
                        const std::string& title, std::initializer_list<TextLabel**> texts) {
    SceneObject& panel = ui.dialog(canvas, name, {1100, 620}, title);
    SceneObject& box = UiBuilder::dialog_box(panel);
    float y = -180.0f;
    for (TextLabel** text : texts) {
        *text = &ui.label(box, "Text", UiPlace::at(top, {0, y}, {980, 70}), "", 42);
        y -= 80.0f;
    }
    ui::unwired(ui.button(box, "VideoButton", UiPlace::at(bottom, {-230, 100}, {380, 120}),
                          "Watch video", colors::good),
                "level skipping");
    ui::unwired(ui.button(box, "ConesButton", UiPlace::at(bottom, {230, 100}, {380, 120}),
                          "200 cones", colors::primary),
                "level skipping");
    ui::unwired(ui.button(box, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                          colors::dim),
                "level skipping");
    return panel;
}

}  // namespace

void build_offers(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& store = ui.dialog(canvas, "StorePanel", {1200, 760}, "Store");
    SceneObject& st = UiBuilder::dialog_box(store);
    gm->fortesttext = &ui.cone_counter(st, "Cones", UiPlace::at(top, {0, -180}, {380, 100}));
    ui::unwired(ui.button(st, "VideoButton", UiPlace::at(center, {0, -40}, {560, 140}),
                          "Watch video: +100", colors::good),
                "the store");
    ui::unwired(ui.button(st, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                          colors::dim),
                "the store");
    gm->storepanel = &store;

    gm->askforlevelskiponpanel =
        &skip_offer(ui, canvas, "AskForLevelSkip", "Skip this level?", {&gm->levelskiptext});
    gm->secondlevelskipper =
        &skip_offer(ui, canvas, "SecondLevelSkipper", "Skip again?",
                    {&gm->secondlevelskippertext, &gm->secondlevelskippertext2});
    gm->onpauseskipper =
        &skip_offer(ui, canvas, "OnPauseSkipper", "Skip this level?", {&gm->onpauskippertext});
    gm->onpauseskippersecond =
        &skip_offer(ui, canvas, "OnPauseSkipperSecond", "Skip again?",
                    {&gm->onpauseskippersecondtext, &gm->onpauseskippersecondtexttwo});

    SceneObject& last = ui.dialog(canvas, "LastLevelCannotBeSkipped", {1000, 460}, "Last level");
    SceneObject& last_box = UiBuilder::dialog_box(last);
    ui.label(last_box, "Text", UiPlace::at(center, {0, -10}, {900, 80}),
             "The last level cannot be skipped.", 42);
    ui.button(last_box, "CloseButton", UiPlace::at(bottom, {0, 80}, {260, 100}), "OK",
              colors::primary, [o = &last] { o->set_active(false); });
    gm->LastLevelcannotbeskipped = &last;

    SceneObject& triple = ui.dialog(canvas, "ThreeTimesReward", {1100, 640}, "Triple reward!");
    SceneObject& tbox = UiBuilder::dialog_box(triple);
    ui::unwired(ui.button(tbox, "VideoButton", UiPlace::at(center, {0, -10}, {560, 140}),
                          "Watch video: +200", colors::good),
                "the triple reward");
    SceneObject& missout = ui.button(
        tbox, "MissOutButton", UiPlace::at(bottom, {0, 90}, {320, 100}), "No thanks", colors::dim);
    ui::unwired(missout, "the triple reward");
    missout.set_active(false);
    gm->missoutbutton = &missout;
    SceneObject& ring =
        ui.panel(tbox, "MissOutFill", UiPlace::at(top_right, {-90, -90}, {110, 110}),
                 colors::primary, "ring");
    auto* ring_image = ring.get_component<engine::Image>();
    ring_image->fill_method = engine::FillMethod::radial;
    ring_image->fill_amount = 0.0f;
    ring_image->raycast_target = false;
    gm->missoutfillimage = &ring;
    gm->threetimesconesreward = &triple;

    SceneObject& help = ui.dialog(canvas, "CollisionHelpOffer", {1100, 620}, "Need a hand?");
    SceneObject& hbox = UiBuilder::dialog_box(help);
    ui.label(hbox, "Text", UiPlace::at(center, {0, 40}, {980, 80}),
             "Watch a video to get two free touches.", 42);
    ui::unwired(ui.button(hbox, "YesButton", UiPlace::at(bottom, {-330, 100}, {300, 120}), "Yes",
                          colors::good),
                "the collision help offer");
    ui::unwired(ui.button(hbox, "NoButton", UiPlace::at(bottom, {0, 100}, {300, 120}), "No",
                          colors::secondary),
                "the collision help offer");
    ui::unwired(ui.button(hbox, "NeverButton", UiPlace::at(bottom, {330, 100}, {300, 120}),
                          "Never ask", colors::dim),
                "the collision help offer");
    gm->watchvideonowcollision = &help;
}

void build_rating(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& rate = ui.dialog(canvas, "RatePanel", {1100, 640}, "Enjoying Cone Drive?");
    SceneObject& rbox = UiBuilder::dialog_box(rate);
    for (int i = 0; i < 5; ++i) {
        SceneObject& star = ui.button(
            rbox, "Star" + std::to_string(i + 1),
            UiPlace::at(center, {(static_cast<float>(i) - 2.0f) * 160.0f, 30}, {130, 130}), "",
            colors::gold);
        ui::unwired(star, "the rating panel");
        star.get_component<engine::Image>()->sprite = "star";
        gm->rateusimages.push_back(&star);
    }
    gm->thankyoubutton =
        &ui.button(rbox, "ThankYouButton", UiPlace::at(bottom, {0, 90}, {360, 110}), "Thank you",
                   colors::secondary);
    ui::unwired(*gm->thankyoubutton, "the rating panel");
    gm->rateusbutton = &ui.button(rbox, "RateUsButton", UiPlace::at(bottom, {0, 90}, {360, 110}),
                                  "Rate us", colors::primary);
    ui::unwired(*gm->rateusbutton, "the rating panel");
    gm->ratepanel = &rate;
}

}  // namespace game_scene
