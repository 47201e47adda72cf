/*
 * Turns the current second into fixed-width text, largest unit first, so that names carrying it
 * sort by local clock time.
 */
#include "platform/base/timestamp.hpp"

#include <ctime>

namespace engine {

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) {
        return std::to_string(static_cast<long long>(now));
    }
    return text;
}

}  // namespace engine
