#pragma once
#include "platform/scene/component.hpp"

// The pause panel's banner and interstitial.
class Pausepanelads final : public engine::Component {
public:
    static constexpr int placement = 4;

    void on_enable() override;
};
