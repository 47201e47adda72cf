#pragma once

namespace engine {
class TypeRegistry;
}

// The game's component types, their fields, handlers and class-wide values, by name.
void register_flow_types(engine::TypeRegistry& types);
void register_driving_types(engine::TypeRegistry& types);
