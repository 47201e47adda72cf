#pragma once
#include "platform/scene/component.hpp"

// The quit dialog's banner and interstitial.
class Exitpanelads final : public engine::Component {
public:
    static constexpr int placement = 8;

    void on_enable() override;
};
