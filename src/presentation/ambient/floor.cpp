/*
 * Keeps another object's active state opposite to this component's enabled state, and does nothing
 * when that reference is null.
 */
#include "presentation/ambient/floor.hpp"

#include "flow/unset_references.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void Floor::on_enable() {
    if (WIRED(floor) != nullptr) floor->set_active(false);
}

void Floor::on_disable() {
    if (WIRED(floor) != nullptr) floor->set_active(true);
}

void Floor::describe(engine::TypeInfo& t) {
    t.field("floor", &Floor::floor);
}
