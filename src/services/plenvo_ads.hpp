#pragma once
#include "platform/scene/component.hpp"

// The game's advertising wrapper. Until it is built there is none: Instance() is empty and
// every caller skips its advert.
class PlenvoAds final : public engine::Component {
public:
    int SceneIndex = 0;  // the placement index passed with every request

    static inline PlenvoAds* _instance = nullptr;
    static PlenvoAds* Instance() { return nullptr; }

    void ShowInterstitial() {}
    void HideBanner() {}
    void ShowSmartBanner() {}
};
