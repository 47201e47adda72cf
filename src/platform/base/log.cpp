/*
 * Sends a line to up to three places, each with its own switch: stderr, the log file and the kept
 * lines; only stderr leaves out diagnostics unless verbose.
 */
#include "platform/base/log.hpp"

#include <cstdio>

#include "platform/base/log_file.hpp"

namespace engine {

void Log::write(LogLevel level, std::string_view text, bool diagnostic) {
    const char* mark = diagnostic ? "[diag] " : level == LogLevel::error ? "[error]" : "[info] ";
    if (echo_ && (!diagnostic || verbose_)) {
        std::fprintf(stderr, "%s %.*s\n", mark, static_cast<int>(text.size()), text.data());
    }
    if (file_ != nullptr) file_->write(mark, text);
    if (!keep_) return;
    lines_.add({level, std::string(text), diagnostic});
}

}  // namespace engine
