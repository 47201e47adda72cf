#pragma once
#include "platform/scene/component.hpp"

// The failure panel's banner and interstitial.
class Failpanelads final : public engine::Component {
public:
    static constexpr int placement = 5;

    void on_enable() override;
};
