#pragma once
#include "platform/scene/component.hpp"
#include "services/ads/banner_postion.hpp"

// A big banner in one corner while its panel is up; the scene's icon ad steps aside for it.
class PanelAds final : public engine::Component {
public:
    BannerPostion BigBannerPostion = BannerPostion::TopLeft;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};
