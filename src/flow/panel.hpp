#pragma once
#include "flow/unset_references.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"

// Small steps every flow handler takes on designer references. A reference the scene left
// empty is a set-up fault: the step is skipped rather than crashing the game, and the caller
// passes the reference through WIRED so that it is logged (see unset_references.hpp).
namespace panel {

inline void show(engine::SceneObject* o, bool shown) {
    if (o) o->set_active(shown);
}
inline void show(engine::SceneObject* o) {
    show(o, true);
}
inline void hide(engine::SceneObject* o) {
    show(o, false);
}
inline bool showing(const engine::SceneObject* o) {
    return o && o->active_self();
}

template <class T>
T* component(engine::SceneObject* o) {
    return o ? o->get_component<T>() : nullptr;
}
template <class T>
void set_enabled(engine::SceneObject* o, bool enabled) {
    if (T* c = component<T>(o)) c->set_enabled(enabled);
}

inline void set_text(engine::TextLabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}
// Writes the fill as it is: the bars of the loading screens are not clamped.
inline void set_fill(engine::Image* image, float fill) {
    if (image) image->fill_amount = fill;
}
inline void set_fill(engine::SceneObject* o, float fill) {
    set_fill(component<engine::Image>(o), fill);
}

}  // namespace panel
