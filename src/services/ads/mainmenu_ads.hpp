#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The main menu's placement: a banner and no interstitial, and the developer-page link.
class MainmenuAds final : public engine::Component {
public:
    static constexpr int placement = 1;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void CallDeveloperPage();
};
