#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One word of a scenario line; a quoted one keeps its spaces and may look like a number
// without being one.
struct ScenarioToken {
    std::string text;
    bool quoted = false;

    bool operator==(const ScenarioToken&) const = default;

    // Splits a line at spaces and tabs, up to a '#' that starts a word. Inside quotes, \" and
    // \\ stand for the character itself. Throws ScenarioLineError for a string left open.
    static std::vector<ScenarioToken> split(std::string_view line);

    // The whole text as a decimal integer / a finite number, or nothing.
    static std::optional<long> to_int(std::string_view text);
    static std::optional<double> to_number(std::string_view text);
};
