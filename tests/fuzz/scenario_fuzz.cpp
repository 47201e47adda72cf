#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/scenario_line_error.hpp"
#include "app/scenario_reference.hpp"
#include "app/scenario_token.hpp"

// A scenario line is split into tokens, its numbers are read and its words taken as
// references; a bad line is an error the runner reports, anything else would end the run
// without a line number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            for (const ScenarioToken& token : ScenarioToken::split(line)) {
                ScenarioToken::to_int(token.text);
                ScenarioToken::to_number(token.text);
                try {
                    ScenarioReference::parse(token);
                } catch (const ScenarioLineError&) {
                }
            }
        } catch (const ScenarioLineError&) {
        }
    }
    return 0;
}
