#include "platform/ui/text_layout_cache.hpp"

#include <bit>
#include <functional>

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::uint64_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

}  // namespace

const TextBlock& TextLayoutCache::lay_out(const FontFace& face, std::string_view text, float size,
                                          TextAlign align, const UiRect& box) {
    std::uint64_t key = std::hash<std::string_view>{}(text);
    key = mix(key, reinterpret_cast<std::uintptr_t>(&face));
    key = mix(key, bits(size));
    key = mix(key, static_cast<std::uint64_t>(align));
    for (float f : {box.min.x, box.min.y, box.max.x, box.max.y}) key = mix(key, bits(f));
    Entry& e = entries_[key];
    // Equal keys of different texts only cost a layout; the inputs are compared in full.
    const bool same = e.face == &face && e.size == size && e.align == align &&
                      e.box.min == box.min && e.box.max == box.max && e.text == text;
    if (!same) {
        e.face = &face;
        e.text.assign(text);
        e.size = size;
        e.align = align;
        e.box = box;
        e.block = face.lay_out(text, size, align, box);
        ++layouts_;
    }
    e.used = frame_;
    return e.block;
}

void TextLayoutCache::next_frame() {
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.used < frame_; });
    ++frame_;
}

}  // namespace engine
