#pragma once
#include "platform/scene/component.hpp"

// An icon ad on its own object, under its own placement, while the object is active.
class MoreAppsAdIcon final : public engine::Component {
public:
    int sceneIndex = 0;

    void on_enable() override;
    void on_disable() override;
};
