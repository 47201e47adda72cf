#include "platform/render/frame_fingerprint.hpp"

namespace engine {

namespace {

// One multiply-and-fold per eight bytes: a still menu's UI and a level's instances are tens
// of kilobytes a frame, so the digest has to cost microseconds, not be cryptographic.
std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h ^= word;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
}

}  // namespace

void FrameFingerprint::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = hash_;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        h = mix(h, word);
    }
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        h = mix(h, word ^ (static_cast<std::uint64_t>(size - i) << 56));
    }
    hash_ = h;
}

}  // namespace engine
