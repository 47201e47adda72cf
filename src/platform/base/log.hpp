#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/recent_records.hpp"

namespace engine {

class LogFile;

enum class LogLevel { info, error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool diagnostic = false;
};

// The platform log: readable lines on stderr, the newest lines kept in memory so that tests
// and scenarios can check what the game wrote, and, in a player's game, the log file. A long
// session must not grow with its log, so only the last `recent_lines` (at least) are kept.
class Log {
public:
    static constexpr std::size_t recent_lines = 1000;

    void info(std::string_view text) { write(LogLevel::info, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    // A trace line the game leaves in its error log for its developers ("8", "PLZ"): kept
    // as an error line, but on the console marked apart and shown only when verbose.
    void diagnostic(std::string_view text) { write(LogLevel::error, text, true); }
    // The game's own progress marks ("0", "OK", "====="): an info line that the console
    // shows only when verbose; the log file keeps it.
    void trace(std::string_view text) { write(LogLevel::info, text, true); }
    void write(LogLevel level, std::string_view text, bool diagnostic = false);

    // The kept lines, oldest first; lines()[0] is line number dropped() of all written.
    const std::vector<LogLine>& lines() const { return lines_.records(); }
    std::size_t dropped() const { return lines_.dropped(); }
    void set_echo(bool echo) { echo_ = echo; }
    void set_verbose(bool verbose) { verbose_ = verbose; }
    // A play session in a window keeps nothing, as nobody reads it back.
    void set_keep(bool keep) { keep_ = keep; }
    // Every line, diagnostics too, also goes to `file` (not owned); null stops that.
    void set_file(LogFile* file) { file_ = file; }
    void clear() { lines_.clear(); }

private:
    RecentRecords<LogLine> lines_{recent_lines};
    bool echo_ = true;
    bool verbose_ = false;
    bool keep_ = true;
    LogFile* file_ = nullptr;
};

// The running application's log.
Log& log();

}  // namespace engine
