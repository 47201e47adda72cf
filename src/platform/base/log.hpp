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
    bool diagnostic = false;
};

// The platform log: readable lines on stderr, and every line kept in memory so that tests
// and scenarios can check what the game wrote.
class Log {
public:
    void info(std::string_view text) { write(LogLevel::info, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    // A trace line the game leaves in its error log for its developers ("8", "PLZ"): kept
    // as an error line, but on the console marked apart and shown only when verbose.
    void diagnostic(std::string_view text) { write(LogLevel::error, text, true); }
    void write(LogLevel level, std::string_view text, bool diagnostic = false);

    const std::vector<LogLine>& lines() const { return lines_; }
    void set_echo(bool echo) { echo_ = echo; }
    void set_verbose(bool verbose) { verbose_ = verbose; }
    // A long play session in a window keeps nothing; tests and scenarios keep every line.
    void set_keep(bool keep) { keep_ = keep; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
    bool verbose_ = false;
    bool keep_ = true;
};

// The running application's log.
Log& log();

}  // namespace engine
