#include "platform/base/random.hpp"

#include <cmath>

namespace engine {

// Lemire's multiply-and-shift on the top 32 bits of a draw: the high word of x * width is the
// value, and the few low words that would favour some values are drawn again.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = (engine_() >> 32) * width;
    if (static_cast<std::uint32_t>(m) < width) {
        const std::uint32_t threshold = (0u - width) % width;
        while (static_cast<std::uint32_t>(m) < threshold) m = (engine_() >> 32) * width;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

// The top 24 bits make a float's whole mantissa in [0, 1); the sum in double cannot overflow,
// and a sum that rounds up to max is stepped back below it.
float Random::range(float min, float max) {
    if (max <= min) return min;
    const double unit = static_cast<double>(engine_() >> 40) * 0x1p-24;
    const auto value = static_cast<float>(min + unit * (static_cast<double>(max) - min));
    return value < max ? value : std::nextafter(max, min);
}

}  // namespace engine
