#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

// The game's advertising wrapper. Until it is built there is none: Instance() is empty and
// every caller skips its advert.
class PlenvoAds final : public engine::Component {
public:
    int SceneIndex = 0;  // the placement index passed with every request

    static inline engine::InstanceSlot<PlenvoAds> _instance;
    static PlenvoAds* Instance() { return nullptr; }

    void ShowInterstitial() {}
    void HideBanner() {}
    void ShowSmartBanner() {}
};
