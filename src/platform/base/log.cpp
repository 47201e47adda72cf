#include "platform/base/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text, bool diagnostic) {
    if (echo_ && (!diagnostic || verbose_)) {
        const char* mark = diagnostic                 ? "[diag] "
                           : level == LogLevel::error ? "[error]"
                                                      : "[info] ";
        std::fprintf(stderr, "%s %.*s\n", mark, static_cast<int>(text.size()), text.data());
    }
    if (keep_) lines_.push_back({level, std::string(text), diagnostic});
}

}  // namespace engine
