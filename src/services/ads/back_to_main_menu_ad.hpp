#pragma once
#include "platform/scene/component.hpp"

// A screen that leads back to the main menu: its banner and interstitial.
class BackToMainMenuAd final : public engine::Component {
public:
    static constexpr int placement = 7;

    void on_enable() override;
};
