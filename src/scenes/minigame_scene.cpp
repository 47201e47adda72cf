/*
 * Builds the prize-wheel screen and its two dialogs out of UI widgets, leaving the game rules to
 * the components it attaches. One SpinWheel and one RewardedVideo sit on the screen object and are
 * passed by reference to the builders, which store widget pointers in them and hook button taps to
 * component methods. Many widgets get two places, a landscape one at creation and a second through
 * UiBuilder::upright. The wheel, labels and dialogs have to be wired up before the closing refresh
 * of the SpinWheel.
 */
#include "scenes/minigame_scene.hpp"

#include <array>
#include <string>

#include "flow/exchange_coins.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/rewarded_video.hpp"
#include "flow/spin_wheel.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/menus/mini_game_index.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/ui_builder.hpp"
#include "services/ads/plenvo_ads.hpp"

namespace {

using engine::SceneObject;
using namespace ui_anchors;
namespace colors = ui_colors;

// Offsets from the screen's middle, y growing upwards. The rim is 800 across, so in landscape it
// covers x from -730 to 70, while the widest text of the column, 760 about x = 520, starts at 140.
// Moving or enlarging either one eats into that gap of 70.
constexpr glm::vec2 wheel_at{-330.0f, -40.0f};
// Upright, the wheel stands under the title and the column under the wheel.
constexpr glm::vec2 upright_wheel_at{0.0f, 220.0f};
constexpr float wheel_size = 760.0f;
constexpr float column_x = 520.0f;

// Decorative images would otherwise take taps meant for what lies beneath them; an object without
// an Image is left as it is.
void no_taps(SceneObject& o) {
    if (auto* image = o.get_component<engine::Image>()) image->raycast_target = false;
}

// Each segment is a ninth of a disc, turned clockwise to its place; its label turns with it
// and reads outwards from the hub.
void build_wheel(UiBuilder& ui, SceneObject& screen, SpinWheel& spin) {
    // Each of the wheel's parts stands at the same place from the wheel's middle either way.
    const auto part = [&ui, &screen](const std::string& name, glm::vec2 offset, glm::vec2 size,
                                     glm::vec4 color, const std::string& sprite) -> SceneObject& {
        // The offset is added to both wheel centres, so a part given here needs no upright numbers
        // of its own.
        SceneObject& o =
            ui.panel(screen, name, UiPlace::at(center, wheel_at + offset, size), color, sprite);
        no_taps(o);
        return UiBuilder::upright(o, UiPlace::at(center, upright_wheel_at + offset, size));
    };
    // At 40 more than the wheel, the rim shows as a gold ring 20 wide all round. It is created
    // before the wheel so that the wedges cover its middle.
    part("Rim", {0, 0}, glm::vec2(wheel_size + 40.0f), colors::gold, "circle");
    // Only this group is handed to the SpinWheel as its wheel. The rim, hub, coin and pointer are
    // its siblings under the screen, so turning the group carries the segments and their labels
    // while those parts stay still.
    SceneObject& wheel =
        ui.group(screen, "Wheel", UiPlace::at(center, wheel_at, glm::vec2(wheel_size)));
    UiBuilder::upright(wheel, UiPlace::at(center, upright_wheel_at, glm::vec2(wheel_size)));
    const std::array<glm::vec4, 4> paints = {colors::primary, colors::secondary, colors::danger,
                                             colors::good};
    // Counted over the prizes alone, so no two neighbours share a paint.
    int prize_index = 0;
    for (int i = 0; i < SpinWheel::segment_count; ++i) {
        SceneObject& segment = ui.group(wheel, "Segment" + std::to_string(i + 1), UiPlace::fill());
        // Negative angles turn clockwise, and the added half puts the segment's axis in the middle
        // of its slice. With nine slices of 40 degrees, segment 0 is turned by -20 and segment 1
        // by -60.
        segment.transform().set_local_euler_angles(
            {0.0f, 0.0f, -(static_cast<float>(i) + 0.5f) * SpinWheel::segment_degrees});
        const bool free_turn = i == SpinWheel::free_turn_segment;
        // The conditional evaluates only the branch it takes, so prize_index does not advance on
        // the free turn. With eight prizes and four paints the indices run 0 to 3 twice, and the
        // last prize still differs from the first where the circle closes.
        SceneObject& wedge =
            ui.panel(segment, "Wedge", UiPlace::fill(),
                     free_turn ? colors::gold
                               : paints[static_cast<std::size_t>(prize_index++) % paints.size()],
                     "circle");
        auto* image = wedge.get_component<engine::Image>();
        image->fill_method = engine::FillMethod::radial;
        image->fill_amount = 1.0f / SpinWheel::segment_count;
        image->corner_radius = 0.0f;
        image->raycast_target = false;
        // The fill runs clockwise from the top; half a segment back centres it on its place.
        wedge.transform().set_local_euler_angles({0.0f, 0.0f, SpinWheel::segment_degrees * 0.5f});
        // Prizes are looked up by segment, not by prize_index, so the table needs an entry for
        // every segment position, though the one at the free turn is not read here.
        const std::string text =
            free_turn ? "FREE" : std::to_string(SpinWheel::prizes[static_cast<std::size_t>(i)]);
        // The label hangs from the segment rather than the wedge, so it misses the wedge's
        // half-slice turn and lands on the slice's centre line.
        ui.label(segment, "Prize", UiPlace::at(top, {0, -110}, {180, 90}), text,
                 free_turn ? 44 : 60, free_turn ? colors::screen : colors::text, true);
    }
    spin.wheel = &wheel;
    part("Hub", {0, 0}, {150, 150}, colors::dialog, "circle");
    part("HubCoin", {0, 0}, {90, 90}, colors::gold, "coin");
    // The centre is 410 above the wheel's middle and the arrow is 110 high, so it reaches down to
    // 355, overlapping the wheel's edge at 380 by 25.
    part("Pointer", {0.0f, wheel_size * 0.5f + 30.0f}, {110, 110}, colors::text, "arrow_down");
}

// Returns the number's label, not the strip, because callers keep its address to rewrite the count
// later. The "0" is only the starting text.
engine::TextLabel& counter(UiBuilder& ui, SceneObject& parent, const std::string& name,
                           const UiPlace& place, const std::string& icon, glm::vec4 icon_color) {
    SceneObject& strip = ui.panel(parent, name, place, colors::dialog);
    ui.panel(strip, "Icon", UiPlace::at({0.0f, 0.5f}, {55, 0}, {70, 70}), icon_color, icon);
    return ui.label(strip, "Count", UiPlace::fill(8.0f), "0", 48, colors::gold, true);
}

SceneObject& close_button(UiBuilder& ui, SceneObject& box, std::function<void()> on_click) {
    return ui.button(box, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                     colors::dim, std::move(on_click));
}

// The object must carry a Button: the component is dereferenced without a check.
void not_interactable(SceneObject& button) {
    button.get_component<engine::Button>()->set_interactable(false);
}

// The listeners copy the component's address, not a reference to a local, so they work after this
// function returns, as long as the panel and its component exist.
void build_free_turn(UiBuilder& ui, SceneObject& canvas, SpinWheel& spin, RewardedVideo& reward) {
    SceneObject& panel = ui.dialog(canvas, "FreeTurnPanel", {1100, 620}, ui_text("one_more_spin"));
    auto& offer = panel.add_component<GetFreeTurn>();
    offer.rewardedvideo = &reward;
    offer.wheel = &spin;
    SceneObject& box = UiBuilder::dialog_box(panel);
    UiBuilder::upright(ui.label(box, "Text", UiPlace::at(center, {0, 40}, {1000, 160}),
                                ui_text("free_spin_used_text"), 42),
                       UiPlace::at(center, {0, 40}, {940, 160}));
    ui.button(box, "WatchVideoButton", UiPlace::at(bottom, {-230, 110}, {400, 120}),
              ui_text("watch_video"), colors::good, [o = &offer] { o->watchvideo(); });
    SceneObject& free_turn =
        ui.button(box, "FreeTurnButton", UiPlace::at(bottom, {230, 110}, {400, 120}),
                  ui_text("free_spin"), colors::primary, [o = &offer] { o->onfreeturn(); });
    // The free spin starts out unavailable; the button goes to the RewardedVideo, which is the
    // object that can switch it on later.
    not_interactable(free_turn);
    reward.FreeTurnButton = &free_turn;
    close_button(ui, box, [o = &offer] { o->onclose(); });
    spin.freeturnscreen = &panel;
}

// In landscape the three buttons, each 360 wide and centred at -420, 0 and 420, fill 1200 of the
// dialog's 1300. Upright, two stand side by side at -220 and 220, and the third drops to a second
// row, which is why the box grows from 760 to 900 high.
void build_exchange(UiBuilder& ui, SceneObject& canvas, SpinWheel& spin, RewardedVideo& reward) {
    SceneObject& panel = ui.dialog(canvas, "ExchangePanel", {1300, 760}, ui_text("exchange_coins"));
    auto& exchange = panel.add_component<ExchangeCoins>();
    exchange.rewardedvideo = &reward;
    SceneObject& box = UiBuilder::dialog_box(panel);
    // Upright, the doubled trade goes under the other two.
    UiBuilder::upright(box, UiPlace::at(center, {0, 0}, {UiBuilder::upright_dialog_width, 900}));
    // The rate is read from ExchangeCoins, so the text follows that constant, but "twice that" is
    // fixed wording and must be edited by hand if the video bonus changes.
    UiBuilder::upright(ui.label(box, "Rate", UiPlace::at(top, {0, -160}, {1100, 70}),
                                "1 coin = " + std::to_string(ExchangeCoins::rate) +
                                    " cones, twice that for a video",
                                40),
                       UiPlace::at(top, {0, -160}, {940, 70}));
    exchange.coinstext = &counter(ui, box, "CoinBar", UiPlace::at(center, {-230, 40}, {380, 100}),
                                  "coin", colors::gold);
    exchange.conestext = &counter(ui, box, "ConeBar", UiPlace::at(center, {230, 40}, {380, 100}),
                                  "cone", colors::primary);
    exchange.offertext =
        &ui.label(box, "Offer", UiPlace::at(center, {0, -70}, {1100, 70}), "", 44, colors::gold);
    UiBuilder::upright(*exchange.offertext, UiPlace::at(center, {0, -70}, {940, 70}));
    UiBuilder::upright(
        ui.button(box, "ExchangeButton", UiPlace::at(bottom, {-420, 110}, {360, 120}),
                  ui_text("exchange"), colors::primary, [o = &exchange] { o->onexchange(); }),
        UiPlace::at(bottom, {-220, 250}, {360, 120}));
    UiBuilder::upright(
        ui.button(box, "WatchVideoButton", UiPlace::at(bottom, {0, 110}, {360, 120}),
                  ui_text("watch_video"), colors::good, [o = &exchange] { o->watchvideo(); }),
        UiPlace::at(bottom, {220, 250}, {360, 120}));
    SceneObject& doubled = ui.button(
        box, "ExchnageCoinsButton", UiPlace::at(bottom, {420, 110}, {360, 120}),
        ui_text("exchange_x2"), colors::secondary, [o = &exchange] { o->onexchangedouble(); });
    UiBuilder::upright(doubled, UiPlace::at(bottom, {0, 100}, {360, 120}));
    not_interactable(doubled);
    reward.ExchnageCoinsButton = &doubled;
    close_button(ui, box, [o = &exchange] { o->onclose(); });
    spin.exchangescreen = &panel;
}

}  // namespace

// Both components are added before any widget that refers to them, since the builders and button
// listeners take their addresses.
void build_minigame_scene(engine::Scene& scene) {
    scene.create_object("PlenvoAds").add_component<PlenvoAds>();
    UiBuilder ui(scene);
    SceneObject& canvas = ui.canvas("Canvas", 0);
    SceneObject& screen = ui.panel(canvas, "MiniGame", UiPlace::fill(), colors::screen);
    auto& reward = screen.add_component<RewardedVideo>();
    auto& spin = screen.add_component<SpinWheel>();

    UiBuilder::upright(ui.label(screen, "Title", UiPlace::at(top, {0, -65}, {1000, 100}),
                                ui_text("lucky_wheel_title"), 80, colors::primary, true),
                       UiPlace::at(top, {0, -200}, {900, 100}));
    SceneObject& back =
        ui.button(screen, "BackButton", UiPlace::at(top_left, {130, -80}, {200, 110}),
                  ui_text("back"), colors::secondary);
    auto& index = back.add_component<MiniGameIndex>();
    // The listener is added afterwards because MiniGameIndex lives on the button itself, which has
    // to exist first.
    back.get_component<engine::Button>()->add_listener([i = &index] { i->LoadScene(); });
    spin.coinstext =
        &counter(ui, screen, "CoinBar", UiPlace::at(top_right, {-230, -80}, {380, 100}), "coin",
                 colors::gold);
    build_wheel(ui, screen, spin);

    // Upright, this label's top edge is at -205, just below the rim's lowest point at -180; the
    // items under it step further down from there.
    spin.prizetext = &ui.label(screen, "Prize", UiPlace::at(center, {column_x, 250}, {700, 110}),
                               "", 72, colors::gold, true);
    UiBuilder::upright(*spin.prizetext, UiPlace::at(center, {0, -260}, {700, 110}));
    spin.spinbutton =
        &ui.button(screen, "SpinButton", UiPlace::at(center, {column_x, 90}, {460, 170}),
                   ui_text("spin"), colors::primary, [s = &spin] { s->Spin(); });
    UiBuilder::upright(*spin.spinbutton, UiPlace::at(center, {0, -410}, {460, 170}));
    spin.spinstext =
        &ui.label(screen, "Spins", UiPlace::at(center, {column_x, -40}, {760, 70}), "", 40);
    UiBuilder::upright(*spin.spinstext, UiPlace::at(center, {0, -560}, {760, 70}));
    UiBuilder::upright(
        ui.button(screen, "ExchangeButton", UiPlace::at(center, {column_x, -190}, {460, 120}),
                  ui_text("exchange_coins"), colors::good, [s = &spin] { s->OpenExchange(); }),
        UiPlace::at(center, {0, -690}, {460, 120}));

    // The dialogs are children of the canvas, not of the screen, and come after it so that they
    // lie over the wheel when shown.
    build_free_turn(ui, canvas, spin, reward);
    build_exchange(ui, canvas, spin, reward);
    // Kept last, when the labels, spin button, wheel and both dialog pointers have been set; an
    // earlier call could meet pointers not yet filled in.
    spin.refresh();
}
