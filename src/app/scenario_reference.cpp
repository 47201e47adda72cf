#include "app/scenario_reference.hpp"

#include "app/scenario_line_error.hpp"

ScenarioReference ScenarioReference::parse(const ScenarioToken& token) {
    ScenarioReference r;
    if (token.quoted) {
        r.by_name = true;
        r.field = token.text;
        return r;
    }
    std::string s = token.text;
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        r.component_type = s.substr(colon + 1);
        s = s.substr(0, colon);
        if (r.component_type.empty()) throw ScenarioLineError("no type after ':' in " + token.text);
    }
    const auto dot = s.find('.');
    if (dot == std::string::npos) {
        r.type = s;
        if (s.find_first_of("[/") != std::string::npos)
            throw ScenarioLineError("bad reference " + token.text);
        return r;
    }
    r.type = s.substr(0, dot);
    const std::string rest = s.substr(dot + 1);
    std::size_t end = rest.find_first_of("[/");
    r.field = rest.substr(0, end);
    if (r.field.empty()) throw ScenarioLineError("no field in " + token.text);
    while (end != std::string::npos && end < rest.size()) {
        if (rest[end] == '[') {
            const auto close = rest.find(']', end);
            // One index, straight after the field.
            if (close == std::string::npos || r.index || !r.children.empty()) {
                throw ScenarioLineError("bad index in " + token.text);
            }
            const auto v = ScenarioToken::to_int(rest.substr(end + 1, close - end - 1));
            if (!v || *v < 0) throw ScenarioLineError("bad index in " + token.text);
            r.index = static_cast<std::size_t>(*v);
            end = close + 1;
        } else if (rest[end] == '/') {
            const auto next = rest.find_first_of("[/", end + 1);
            const auto v = ScenarioToken::to_int(
                rest.substr(end + 1, next == std::string::npos ? next : next - end - 1));
            if (!v || *v < 0) throw ScenarioLineError("bad child index in " + token.text);
            r.children.push_back(static_cast<std::size_t>(*v));
            end = next;
        } else {
            throw ScenarioLineError("bad reference " + token.text);
        }
    }
    return r;
}
