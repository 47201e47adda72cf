/*
 * Sells the whole wheel-coin balance for cones and keeps the labels in step with it. The plain and
 * the doubled button share one routine, which moves the balances in the preference store, logs the
 * event and redraws both this screen and the spin wheel; the doubled one must first take a watched
 * video from the reward panel. The component holds no balance of its own, so a redraw reads the
 * store again.
 */
#include "flow/exchange_coins.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "flow/rewarded_video.hpp"
#include "flow/spin_wheel.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

// A tampered balance cannot overflow into a debit.
int cones_for(int coins, int factor) {
    // The product is taken in 64 bits and capped afterwards: 1,500,000,000 coins at factor 1 make
    // 3,000,000,000, which is stored as 2,147,483,647.
    const long long cones = static_cast<long long>(coins) * ExchangeCoins::rate * factor;
    return static_cast<int>(std::min<long long>(cones, INT_MAX));
}

}  // namespace

void ExchangeCoins::on_enable() {
    IsExchangeCoins = true;
    refresh();
}

void ExchangeCoins::on_disable() {
    IsExchangeCoins = false;
}

bool ExchangeCoins::trade(int factor, const char* event) {
    const int coins = prefs().get(keys::wheelcoins);
    // A zero or negative balance is refused before anything is written or logged. Otherwise 30
    // coins at factor 2 add 30 * 2 * 2 = 120 cones and leave no coins.
    if (coins <= 0) return false;
    prefs().set(keys::cones, saturated_sum(prefs().get(keys::cones), cones_for(coins, factor)));
    prefs().set(keys::wheelcoins, 0);
    CustomAnalytics::logDesignEvent(event);
    refresh();
    if (SpinWheel::newinstance) SpinWheel::newinstance->refresh();
    return true;
}

void ExchangeCoins::onexchange() {
    trade(1, "MiniGame_Exchange_Coins");
}

void ExchangeCoins::watchvideo() {
    RewardedVideo::request();
}

void ExchangeCoins::onexchangedouble() {
    if (WIRED(rewardedvideo) == nullptr ||
        !rewardedvideo->take(WIRED_IN(rewardedvideo, ExchnageCoinsButton)))
        return;
    // With no coins the video keeps its worth until there is something to double.
    if (!trade(2, "MiniGame_Watch_Video_Exchange_Coins")) {
        // The take above has already used the video up, so a refused trade has to hand it back.
        rewardedvideo->give_back(rewardedvideo->ExchnageCoinsButton);
        return;
    }
    onclose();
}

void ExchangeCoins::onclose() {
    object().set_active(false);
}

void ExchangeCoins::refresh() {
    const int coins = prefs().get(keys::wheelcoins);
    panel::set_text(WIRED(coinstext), std::to_string(coins));
    panel::set_text(WIRED(conestext), std::to_string(prefs().get(keys::cones)));
    // A negative balance is offered as 0 coins, though the coin label shows it as stored.
    panel::set_text(WIRED(offertext),
                    std::to_string(std::max(coins, 0)) +
                        " coins = " + std::to_string(cones_for(std::max(coins, 0), 1)) + " cones");
}

void ExchangeCoins::describe(engine::TypeInfo& t) {
    t.field("rewardedvideo", &ExchangeCoins::rewardedvideo)
        .field("coinstext", &ExchangeCoins::coinstext)
        .field("conestext", &ExchangeCoins::conestext)
        .field("offertext", &ExchangeCoins::offertext);
    t.method("onexchange", &ExchangeCoins::onexchange)
        .method("watchvideo", &ExchangeCoins::watchvideo)
        .method("onexchangedouble", &ExchangeCoins::onexchangedouble)
        .method("onclose", &ExchangeCoins::onclose);
}
