#pragma once
#include "platform/scene/component.hpp"

// Fills its own object with a native ad while that object is active.
class PlenvoNativeAd final : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;
};
