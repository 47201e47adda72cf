#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_token.hpp"

// An object or component named the way scenario lines name them: `Type`, `Type.field`,
// `Type.field[i]`, each optionally followed by `/child` indices and then `:Type`; or a
// quoted object name.
struct ScenarioReference {
    std::string type;
    std::string field;  // for a quoted name: the name
    std::optional<std::size_t> index;
    std::vector<std::size_t> children;
    std::string component_type;  // after ':'
    bool by_name = false;

    // Throws ScenarioLineError for text that is no reference.
    static ScenarioReference parse(const ScenarioToken& token);
};
