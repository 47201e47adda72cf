/*
 * Writes the current tilt source's words on the button's label. The source is polled on every
 * update, but show() touches the label only when the source differs from the one last painted.
 */
#include "presentation/settings/tilt_mode_caption.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_context.hpp"

namespace {

// With no vehicle context to ask, the mouse stands in as the source.
engine::TiltSource current_source() {
    return engine::VehicleContext::exists() ? engine::VehicleContext::current().keys.tilt_source
                                            : engine::TiltSource::mouse;
}

// Looks on the object itself, then on its direct children only; a label nested deeper is not
// found.
engine::TextLabel* label_of(engine::SceneObject& o) {
    if (auto* t = o.get_component<engine::TextLabel>()) return t;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        if (auto* t = o.child(i)->get_component<engine::TextLabel>()) return t;
    }
    return nullptr;
}

}  // namespace

void TiltModeCaption::on_enable() {
    // Forces a repaint on each enable, even if the source is the same as before.
    painted_ = false;
    show(current_source());
}

void TiltModeCaption::on_update() {
    show(current_source());
}

void TiltModeCaption::show(engine::TiltSource source) {
    if (painted_ && source == shown_) return;
    engine::TextLabel* label = label_of(object());
    // Leaves painted_ unset, so a first paint without a label is tried again on the next update.
    if (label == nullptr) return;
    label->set_text(engine::TiltSteering::caption(source));
    shown_ = source;
    painted_ = true;
}

void TiltModeCaption::describe(engine::TypeInfo&) {}
