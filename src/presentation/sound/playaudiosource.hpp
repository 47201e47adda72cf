#pragma once
#include "platform/scene/component.hpp"

// Plays its own object's audio source from the start whenever the object shows.
class Playaudiosource final : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;
};
