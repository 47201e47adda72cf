/*
 * Runs a prize wheel whose result is settled before the disc moves. Spin() and FreeTurn() lead to
 * begin(), which draws the segment, stores the prize and works out the end angle; on_update() then
 * eases the disc there and land() shows the result. While spinning_ is true, new spins are refused
 * and refresh() leaves the texts alone. Coins, owed turns and the day of the last free spin are
 * kept in the preferences, not in this object.
 */
#include "flow/spin_wheel.hpp"

#include <cmath>
#include <string>

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/text/ui_texts.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

// How far from a segment's middle the wheel may stop, so stops do not all look alike.
constexpr float stop_spread = 0.35f;

}  // namespace

// An absent wheelday reads 0, so a player who has never spun has a free spin waiting.
bool SpinWheel::free_spin_due() {
    return engine::app().calendar().today() > prefs().get(keys::wheelday);
}

void SpinWheel::on_create() {
    newinstance = this;
}

void SpinWheel::on_enable() {
    refresh();
}

void SpinWheel::Spin() {
    if (spinning_) return;
    if (free_spin_due()) {
        // Storing today makes free_spin_due() false at once, so the next press today draws on
        // wheelturns.
        prefs().set(keys::wheelday, engine::app().calendar().today());
    } else if (const int turns = prefs().get(keys::wheelturns); turns > 0) {
        // The turn is paid before begin(), which may win one back: with 1 left, landing on segment
        // 4 takes the count from 1 to 0 and back to 1.
        prefs().set(keys::wheelturns, turns - 1);
    } else {
        if (WIRED(freeturnscreen) != nullptr) freeturnscreen->set_active(true);
        return;
    }
    begin();
}

void SpinWheel::OpenExchange() {
    if (WIRED(exchangescreen) != nullptr) exchangescreen->set_active(true);
}

void SpinWheel::FreeTurn() {
    // Touches neither the daily spin nor wheelturns, because the video has already paid for this
    // one.
    if (!spinning_) begin();
}

// The prize is banked as the wheel sets off: leaving the scene mid-spin loses nothing.
void SpinWheel::begin() {
    segment_ = engine::app().random().range(0, segment_count);
    // The offset is a fraction of a segment. 0.5 plus or minus 0.35 lies between 0.15 and 0.85, so
    // the stop keeps about 6 of the segment's 40 degrees clear of either edge.
    const float offset = engine::app().random().range(-stop_spread, stop_spread);
    if (segment_ == free_turn_segment) {
        prefs().set(keys::wheelturns, saturated_sum(prefs().get(keys::wheelturns), 1));
        CustomAnalytics::logDesignEvent("MiniGame_Free_Turn");
    } else {
        const int coins = prizes[static_cast<std::size_t>(segment_)];
        prefs().set(keys::wheelcoins, saturated_sum(prefs().get(keys::wheelcoins), coins));
        CustomAnalytics::logDesignEvent("MiniGame_Prize_" + std::to_string(coins));
    }
    // Segment i lies clockwise from the pointer, so turning the disc counter-clockwise by
    // its middle brings it under the pointer; the wheel spins clockwise, angles falling.
    from_ = std::fmod(angle_, 360.0f);
    const float stop = (static_cast<float>(segment_) + 0.5f + offset) * segment_degrees;
    // from_ is above -360 and stop below 360, so adding 720 keeps the fmod argument positive and
    // rest within 0 to 360. From angle 0 to the middle of segment 2, stop is 100, rest is 620 mod
    // 360 = 260, and with four full turns to_ is -1700, which is the same direction as 100.
    const float rest = std::fmod(from_ - stop + 720.0f, 360.0f);
    to_ = from_ - rest - 360.0f * static_cast<float>(fullTurns);
    start_ = engine::game_time().time();
    spinning_ = true;
    turn_to(from_);
    panel::set_text(WIRED(prizetext), "");
    panel::set_text(WIRED(spinstext), ui_text("good_luck"));
    if (auto* button = panel::component<engine::Button>(WIRED(spinbutton))) {
        button->set_interactable(false);
    }
}

void SpinWheel::on_update() {
    if (!spinning_) return;
    const float t = static_cast<float>(engine::game_time().time() - start_);
    // Landing sets to_ itself, so the resting angle does not depend on frame timing. A spinTime of
    // 0 also ends here, before the easing could divide by it.
    if (t >= spinTime) {
        turn_to(to_);
        land();
        return;
    }
    turn_to(Equations::Change(t, from_, to_ - from_, spinTime, ease));
}

void SpinWheel::land() {
    // Must be cleared before refresh() below, which returns early during a spin and would leave
    // the old balances showing.
    spinning_ = false;
    if (auto* button = panel::component<engine::Button>(WIRED(spinbutton))) {
        button->set_interactable(true);
    }
    const int prize = prizes[static_cast<std::size_t>(segment_)];
    panel::set_text(WIRED(prizetext), segment_ == free_turn_segment
                                          ? "A free turn!"
                                          : "+" + std::to_string(prize) + " coins");
    refresh();
}

void SpinWheel::refresh() {
    // The balances move with the wheel's stop, not before it.
    if (spinning_) return;
    panel::set_text(WIRED(coinstext), std::to_string(prefs().get(keys::wheelcoins)));
    const int turns = prefs().get(keys::wheelturns);
    if (free_spin_due()) {
        panel::set_text(WIRED(spinstext), ui_text("free_spin_ready"));
    } else if (turns > 0) {
        panel::set_text(WIRED(spinstext),
                        turns == 1 ? ui_text("one_free_turn_left")
                                   : ui_text("free_turns_left", {std::to_string(turns)}));
    } else {
        panel::set_text(WIRED(spinstext), ui_text("next_free_spin_tomorrow"));
    }
}

void SpinWheel::turn_to(float degrees) {
    angle_ = degrees;
    // The angle is kept even without a disc, so the spin still runs its time and lands.
    if (WIRED(wheel) != nullptr) wheel->transform().set_local_euler_angles({0.0f, 0.0f, degrees});
}

void SpinWheel::describe(engine::TypeInfo& t) {
    t.field("wheel", &SpinWheel::wheel)
        .field("spinbutton", &SpinWheel::spinbutton)
        .field("freeturnscreen", &SpinWheel::freeturnscreen)
        .field("exchangescreen", &SpinWheel::exchangescreen)
        .field("coinstext", &SpinWheel::coinstext)
        .field("spinstext", &SpinWheel::spinstext)
        .field("prizetext", &SpinWheel::prizetext);
    t.method("Spin", &SpinWheel::Spin).method("OpenExchange", &SpinWheel::OpenExchange);
}
