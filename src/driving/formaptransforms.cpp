/*
 * Publishes the component through newinstance on creation and registers its mapcamera field.
 */
#include "driving/formaptransforms.hpp"

#include "platform/scene/type_registry.hpp"

void Formaptransforms::on_create() {
    newinstance = this;
}

void Formaptransforms::describe(engine::TypeInfo& t) {
    t.field("mapcamera", &Formaptransforms::mapcamera);
}
