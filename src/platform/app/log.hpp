#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform log: readable lines on stderr, and every line kept in memory so that tests
// and scenarios can check what the game wrote.
class Log {
public:
    void info(std::string_view text) { write(LogLevel::info, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    void set_echo(bool echo) { echo_ = echo; }
    // A long play session in a window keeps nothing; tests and scenarios keep every line.
    void set_keep(bool keep) { keep_ = keep; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
    bool keep_ = true;
};

}  // namespace engine
