#pragma once
#include "platform/scene/component.hpp"

// Shows the loading placement's banner and interstitial while its panel is up.
class loadingPanalAds final : public engine::Component {
public:
    static constexpr int placement = 2;

    void on_enable() override;
    void on_disable() override;
};
