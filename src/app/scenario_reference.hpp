#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_token.hpp"

namespace engine {
class SceneObject;
}

// An object or component named the way scenario lines name them: `Type`, `Type.field`,
// `Type.field[i]` or `course` (the course of the level being shown), each optionally
// followed by `/child` steps, then `:Type`, `:Type.field` or `:Type.field[i]` for a component
// on that object or one of its fields; or a quoted object name. A step that is a number is
// a child's index; any other step is a child's name.
struct ScenarioReference {
    struct Child {
        std::size_t index = 0;
        std::string name;  // empty: by index

        bool operator==(const Child&) const = default;
    };

    std::string type;
    std::string field;  // for a quoted name: the name
    std::optional<std::size_t> index;
    std::vector<Child> children;
    std::string component_type;  // after ':'
    std::string component_field;
    std::optional<std::size_t> component_index;
    bool by_name = false;
    bool course = false;

    // Throws ScenarioLineError for text that is no reference.
    static ScenarioReference parse(const ScenarioToken& token);

    // The object the child steps lead to from `from`. Throws ScenarioLineError for a step
    // that finds no child, or two children of that name.
    engine::SceneObject& walk(engine::SceneObject& from) const;
};
