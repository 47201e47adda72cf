/*
 * Sends a line to stderr, to memory, to both or to neither, as the two switches stand.
 */
#include "platform/app/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    if (echo_) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    if (keep_) lines_.push_back({level, std::string(text)});
}

}  // namespace engine
