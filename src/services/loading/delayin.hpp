#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// Holds the animation of its object still and lets it run 2.5 s of game clock after it is
// switched on again; the main loading screen switches every Delayin off while it is up.
class Delayin final : public engine::Component {
public:
    static constexpr double delay = 2.5;

    // The animation component of this object; none means there is nothing to hold.
    engine::Component* animation = nullptr;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void no();
};
