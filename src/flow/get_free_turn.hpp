#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

class RewardedVideo;
class SpinWheel;

// The mini-game's screen that offers one more spin for a rewarded video. While it is open
// the ad wrapper opens the reward panel's FreeTurnButton on a watched video; the button
// gives one spin and closes the screen, so one video never pays twice.
class GetFreeTurn final : public engine::Component {
public:
    RewardedVideo* rewardedvideo = nullptr;
    SpinWheel* wheel = nullptr;

    static inline engine::ClassField<GetFreeTurn, bool> IsGetFreeTurn{"IsGetFreeTurn"};

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

    void watchvideo();
    // The FreeTurnButton.
    void onfreeturn();
    void onclose();
};
