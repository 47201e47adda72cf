#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TextLabel;
class TypeInfo;
}  // namespace engine

class RewardedVideo;

// The mini-game's screen that trades wheel coins for cones at a fixed rate. While it is open
// the ad wrapper opens the reward panel's ExchnageCoinsButton on a watched video; that
// button trades at twice the rate and closes the screen, so one video never pays twice.
class ExchangeCoins final : public engine::Component {
public:
    static constexpr int rate = 2;  // cones for one coin

    RewardedVideo* rewardedvideo = nullptr;
    engine::TextLabel* coinstext = nullptr;
    engine::TextLabel* conestext = nullptr;
    engine::TextLabel* offertext = nullptr;  // what the whole balance would fetch

    static inline engine::ClassField<ExchangeCoins, bool> IsExchangeCoins{"IsExchangeCoins"};

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

    void onexchange();
    void watchvideo();
    // The ExchnageCoinsButton.
    void onexchangedouble();
    void onclose();

private:
    // Trades every coin at `factor` times the rate; false when there was nothing to trade.
    bool trade(int factor, const char* event);
    void refresh();
};
