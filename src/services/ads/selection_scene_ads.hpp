#pragma once
#include "platform/scene/component.hpp"

// A further screen's interstitial and banner, under the placement set before it.
class SelectionSceneAds final : public engine::Component {
public:
    void on_enable() override;
};
