/*
 * Turns a scenario line into words, and words into numbers. Splitting walks the line once with a
 * single index, each branch leaving it just past what it consumed. The number readers return
 * nothing for text that is not a number, so a caller can try another reading, but throw
 * ScenarioLineError for a number too large to hold.
 */
#include "app/scenario_token.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/scenario_line_error.hpp"
#include "platform/base/text_file.hpp"

namespace {

bool is_space(char c) {
    // The '\r' is here for files with CRLF line ends, since getline removes only the '\n'.
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::vector<ScenarioToken> ScenarioToken::split(std::string_view line) {
    std::vector<ScenarioToken> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (is_space(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The token is added even when nothing stands between the quotes, so "" is a word with
            // empty text.
            ScenarioToken t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash before any other character stays as it is: \n remains two
                // characters, while \" becomes one.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) throw ScenarioLineError("a string is not closed");
            out.push_back(std::move(t));
        } else {
            ScenarioToken t;
            while (i < line.size() && !is_space(line[i])) t.text += line[i++];
            out.push_back(std::move(t));
        }
    }
    return out;
}

std::optional<long> ScenarioToken::to_int(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtol needs a terminated string.
    const std::string s(text);
    char* end = nullptr;
    // strtol sets errno on failure but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // Parsing must reach the end of the text: "12x" and "3.5" both stop early and give nothing.
    if (end != s.c_str() + s.size()) return std::nullopt;
    // Cut silently, 99999999999 would land in the store as some other number.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        throw ScenarioLineError(engine::printable(s, 40) +
                                " is out of range (whole numbers run from " +
                                std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")");
    }
    return v;
}

std::optional<double> ScenarioToken::to_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    // ERANGE also reports numbers too small to hold, such as 1e-400; only overflow, as in 1e999,
    // is an error.
    if (errno == ERANGE && std::fabs(v) == HUGE_VAL) {
        throw ScenarioLineError(engine::printable(s, 40) + " is too large a number");
    }
    // strtod accepts the words "inf" and "nan", which are not numbers here.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
