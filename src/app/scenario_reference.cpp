/*
 * Splits a token into the parts of a ScenarioReference by its text alone. parse() cuts at the
 * first colon and reads the component part behind it, then the object part before it, with
 * index_at() reading the bracketed numbers for both. Text it refuses throws ScenarioLineError;
 * whether the named types and fields exist is not checked here.
 */
#include "app/scenario_reference.hpp"

#include "app/scenario_line_error.hpp"

namespace {

// The i of `[i]`, with `rest` starting at the '['; moves `end` past the ']'.
std::size_t index_at(const std::string& rest, std::size_t& end, const std::string& text) {
    const auto close = rest.find(']', end);
    if (close == std::string::npos) throw ScenarioLineError("bad index in " + text);
    // For `items[2]`, `end` comes in as 5 and `close` is 7, so the one character at 6 is read and
    // `end` leaves as 8.
    const auto v = ScenarioToken::to_int(rest.substr(end + 1, close - end - 1));
    if (!v || *v < 0) throw ScenarioLineError("bad index in " + text);
    end = close + 1;
    return static_cast<std::size_t>(*v);
}

}  // namespace

ScenarioReference ScenarioReference::parse(const ScenarioToken& token) {
    ScenarioReference r;
    // Quoted text is a name as it stands, so dots, colons and slashes in it mean nothing.
    if (token.quoted) {
        r.by_name = true;
        r.field = token.text;
        return r;
    }
    const std::string& text = token.text;
    std::string s = text;
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        std::string part = s.substr(colon + 1);
        s = s.substr(0, colon);
        if (part.empty()) throw ScenarioLineError("no type after ':' in " + text);
        if (const auto dot = part.find('.'); dot != std::string::npos) {
            const std::string rest = part.substr(dot + 1);
            part = part.substr(0, dot);
            std::size_t end = rest.find('[');
            r.component_field = rest.substr(0, end);
            if (r.component_field.empty()) throw ScenarioLineError("no field in " + text);
            if (end != std::string::npos) r.component_index = index_at(rest, end, text);
            // Nothing may follow the index of a component field, not even child steps.
            if (end != std::string::npos && end < rest.size()) {
                throw ScenarioLineError("bad reference " + text);
            }
        }
        if (part.empty() || part.find_first_of("[/:") != std::string::npos) {
            throw ScenarioLineError("bad reference " + text);
        }
        r.component_type = part;
    }
    const auto dot = s.find('.');
    // Without a field there is no object to index or step down from, so a bare type takes neither.
    if (dot == std::string::npos) {
        r.type = s;
        if (s.find_first_of("[/") != std::string::npos) {
            throw ScenarioLineError("bad reference " + text);
        }
        return r;
    }
    r.type = s.substr(0, dot);
    const std::string rest = s.substr(dot + 1);
    std::size_t end = rest.find_first_of("[/");
    r.field = rest.substr(0, end);
    if (r.field.empty()) throw ScenarioLineError("no field in " + text);
    // `rows[2]/0/1` starts with `end` at 4: the index 2 moves it to 7, child 0 to 9, and child 1
    // finds no further separator and ends the loop.
    while (end != std::string::npos && end < rest.size()) {
        if (rest[end] == '[') {
            // One index, straight after the field.
            if (r.index || !r.children.empty()) throw ScenarioLineError("bad index in " + text);
            r.index = index_at(rest, end, text);
        } else if (rest[end] == '/') {
            const auto next = rest.find_first_of("[/", end + 1);
            const auto v = ScenarioToken::to_int(
                rest.substr(end + 1, next == std::string::npos ? next : next - end - 1));
            if (!v || *v < 0) throw ScenarioLineError("bad child index in " + text);
            r.children.push_back(static_cast<std::size_t>(*v));
            end = next;
        } else {
            throw ScenarioLineError("bad reference " + text);
        }
    }
    return r;
}
