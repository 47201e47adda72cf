/*
 * Registers no fields or methods, so scripts get no names here.
 */
#include "driving/reference_route.hpp"

#include "platform/scene/type_registry.hpp"

void ReferenceRoute::describe(engine::TypeInfo&) {}
