#pragma once
#include "platform/scene/component.hpp"

// Brings the banner back under the current placement when its object shows.
class ShowSmartBanner final : public engine::Component {
public:
    void on_enable() override;
};
