#pragma once
#include "platform/scene/component.hpp"

// Keeps every advert off the privacy text while its panel is up.
class PrivacyPolicyAd final : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;
};
