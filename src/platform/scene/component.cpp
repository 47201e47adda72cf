/*
 * Passes a component's requests on to its object's scene, which runs the sequences and brings the
 * component into step when its enabled flag changes.
 */
#include "platform/scene/component.hpp"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const {
    return object_->scene();
}

void Component::set_enabled(bool enabled) {
    // Setting the same value again neither counts as a switch nor syncs the component.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) ++object_->scene().component_switches_;
    if (!destroyed_ && !object_->scene().building()) object_->scene().sync_component(*this);
}

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && object_->active_in_hierarchy();
}

void Component::start_sequence(TimedSequence sequence) {
    object_->scene().start_sequence(*this, std::move(sequence));
}

void Component::stop_sequences() {
    object_->scene().stop_sequences(*this);
}

}  // namespace engine
