#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every component type of the game reachable by name from scripts. A new type is one
// line here; its fields, handlers, instance slot and class-wide fields come with it.
void register_script_types(engine::TypeRegistry& types);
