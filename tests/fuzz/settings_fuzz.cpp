#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/settings.hpp"

// Whatever the bytes, the reader gives settings or one error line, never both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto settings =
        engine::Settings::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (settings.has_value() == !error.empty()) __builtin_trap();
    if (error.find('\n') != std::string::npos) __builtin_trap();
    if (settings) {
        std::string again;
        if (!engine::Settings::parse(settings->to_json(), again)) __builtin_trap();
    }
    return 0;
}
