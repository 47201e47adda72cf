#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_token.hpp"

// An object or component named the way scenario lines name them: `Type`, `Type.field`,
// `Type.field[i]`, each optionally followed by `/child` indices, then `:Type`, `:Type.field`
// or `:Type.field[i]` for a component on that object or one of its fields; or a quoted
// object name.
struct ScenarioReference {
    std::string type;
    std::string field;  // for a quoted name: the name
    std::optional<std::size_t> index;
    std::vector<std::size_t> children;
    std::string component_type;  // after ':'
    std::string component_field;
    std::optional<std::size_t> component_index;
    bool by_name = false;

    // Throws ScenarioLineError for text that is no reference.
    static ScenarioReference parse(const ScenarioToken& token);
};
