#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// A note that goes by itself: its object hides a few seconds (game clock) after it shows.
class ShowFor final : public engine::Component {
public:
    float seconds = 3.0f;

    static void describe(engine::TypeInfo& type);

    // Shows the object for the whole time again, also when it is already up.
    void restart();
    void on_enable() override;
    void on_update() override;

private:
    float left_ = 0.0f;
};
