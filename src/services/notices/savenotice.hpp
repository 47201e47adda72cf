#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
class TextLabel;
}  // namespace engine

// Tells the player, once, that the store has stopped saving (a full disk): a banner shows
// for a few seconds of real time, so a paused game shows it too. Told again only after
// saving has worked steadily in between, so a nearly full disk does not show it over and
// over. A store found damaged at start is told the same way, once,
// with what was kept and where the old file went.
class Savenotice final : public engine::Component {
public:
    engine::SceneObject* banner = nullptr;  // takes no taps, so nothing under it is blocked
    engine::SceneObject* salvagebanner = nullptr;
    engine::TextLabel* salvagetext = nullptr;
    float showfor = 6.0f;          // seconds of real time
    float salvageshowfor = 12.0f;  // long enough to read a path, counted while it is seen

    // Class-wide, so that reloading the scene does not repeat the notice.
    static inline engine::ClassField<Savenotice, bool> told{"told"};
    static inline engine::ClassField<Savenotice, bool> salvagetold{"salvagetold"};

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_update() override;

private:
    void tell_salvage(double now);

    double hide_at_ = -1.0;
    double salvage_left_ = 0.0;  // seconds still to show
    double last_update_ = 0.0;
};
