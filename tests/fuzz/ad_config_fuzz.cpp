/*
 * Feeds arbitrary bytes to the ad configuration parser and traps unless it gives either a
 * configuration or a one-line error, never both or neither.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/ad_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto config = engine::AdConfig::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "ads.json", error);
    if (config.has_value() == !error.empty()) __builtin_trap();
    if (error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
