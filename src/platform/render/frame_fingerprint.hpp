#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

// A 64-bit digest of what a frame is drawn from, so an unchanged frame need not be drawn
// again. Fed plain bytes; two frames that feed the same bytes look the same.
class FrameFingerprint {
public:
    void add(const void* data, std::size_t size);
    void add(std::string_view text) {
        add_value(text.size());
        add(text.data(), text.size());
    }
    template <typename T>
    void add_value(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&value, sizeof value);
    }
    template <typename T>
    void add_all(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        add_value(values.size());
        add(values.data(), values.size_bytes());
    }

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
