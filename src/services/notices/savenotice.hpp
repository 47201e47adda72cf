#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Tells the player, once, that the store has stopped saving (a full disk): a banner shows
// for a few seconds of real time, so a paused game shows it too. Told again only after
// saving has worked in between.
class Savenotice final : public engine::Component {
public:
    engine::SceneObject* banner = nullptr;  // takes no taps, so nothing under it is blocked
    float showfor = 6.0f;                   // seconds of real time

    // Class-wide, so that reloading the scene does not repeat the notice.
    static inline engine::ClassField<Savenotice, bool> told{"told"};

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_update() override;

private:
    double hide_at_ = -1.0;
};
