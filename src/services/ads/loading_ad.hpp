#pragma once
#include "platform/scene/component.hpp"
#include "services/ads/banner_postion.hpp"

// A big banner in one corner over a loading panel; the banner goes with the component.
class LoadingAd final : public engine::Component {
public:
    BannerPostion BigBannerPostion = BannerPostion::TopLeft;

    void on_enable() override;
    void on_destroy() override;
};
