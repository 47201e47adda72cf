#pragma once
#include "platform/scene/component.hpp"

// Shows an icon ad on its own object while that object is active.
class PlenvoIconAd final : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;
};
