#pragma once
#include "platform/scene/component.hpp"

// The success panel's banner and interstitial.
class Successpanelads final : public engine::Component {
public:
    static constexpr int placement = 6;

    void on_enable() override;
};
