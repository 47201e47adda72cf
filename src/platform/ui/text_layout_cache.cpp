/*
 * Finds a finished text layout by a hash of its inputs, or makes one and keeps it. Entries sit in
 * a vector, and an open-addressed table of their indices leads from a key to an entry. A hit or a
 * new layout stamps its entry with the current frame; next_frame() frees the entries with older
 * stamps. It has to be called once a frame, as nothing else frees an entry.
 */
#include "platform/ui/text_layout_cache.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// memcpy rather than std::bit_cast, which emscripten 3.1.6's libc++ lacks.
std::uint64_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

bool TextLayoutCache::same(const Entry& e, const FontFace& face, std::string_view text, float size,
                           float min_size, TextAlign align, const UiRect& box) const {
    // The face is compared by its address alone, and the string last, after the cheap fields.
    return e.face == &face && e.size == size && e.min_size == min_size && e.align == align &&
           e.box.min == box.min && e.box.max == box.max && e.text == text;
}

const TextBlock& TextLayoutCache::lay_out(const FontFace& face, std::string_view text, float size,
                                          TextAlign align, const UiRect& box, float min_size) {
    std::uint64_t key = std::hash<std::string_view>{}(text);
    key = mix(key, reinterpret_cast<std::uintptr_t>(&face));
    key = mix(key, bits(size));
    key = mix(key, bits(min_size));
    key = mix(key, static_cast<std::uint64_t>(align));
    for (float f : {box.min.x, box.min.y, box.max.x, box.max.y}) key = mix(key, bits(f));

    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        // Linear probing: the search ends at the first empty slot, and there is one because
        // index() keeps the table at most half full.
        for (std::size_t at = key & mask; slots_[at] != none; at = (at + 1) & mask) {
            Entry& e = entries_[slots_[at]];
            // Equal keys of different texts only cost a layout; the inputs are compared in full.
            if (e.key == key && e.used != 0 && same(e, face, text, size, min_size, align, box)) {
                e.used = frame_;
                return e.block;
            }
        }
    }

    std::uint32_t at = 0;
    if (!free_.empty()) {
        at = free_.back();
        free_.pop_back();
    } else {
        at = static_cast<std::uint32_t>(entries_.size());
        // Growing the vector can move the entries, which is why a returned block lasts only until
        // the next call.
        entries_.emplace_back();
    }
    Entry& e = entries_[at];
    e.key = key;
    e.face = &face;
    e.text.assign(text);
    e.size = size;
    e.min_size = min_size;
    e.align = align;
    e.box = box;
    // Has to be set before index(), which may rebuild the table, and a rebuild skips entries whose
    // `used` is 0.
    e.used = frame_;
    face.lay_out(text, size, align, box, e.block, scratch_, min_size);
    ++layouts_;
    ++live_;
    index(at);
    return e.block;
}

void TextLayoutCache::index(std::uint32_t entry) {
    // Kept at most half full, so probes stay short.
    if (slots_.size() < 2 * (live_ + 1)) {
        // The size stays a power of two, as the masks need. The 32nd live text outgrows 64 slots
        // (2 * 33 = 66) and brings 256; the rebuild places the new entry too.
        slots_.assign(std::max<std::size_t>(64, std::bit_ceil(4 * (live_ + 1))), none);
        rebuild_index();
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = entries_[entry].key & mask;
    while (slots_[at] != none) at = (at + 1) & mask;
    slots_[at] = entry;
}

void TextLayoutCache::rebuild_index() {
    std::fill(slots_.begin(), slots_.end(), none);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].used == 0) continue;
        std::size_t at = entries_[i].key & mask;
        while (slots_[at] != none) at = (at + 1) & mask;
        slots_[at] = i;
    }
}

void TextLayoutCache::next_frame() {
    bool dropped = false;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // When frame 5 ends, an entry stamped 5 stays and one stamped 4 goes.
        if (e.used == 0 || e.used >= frame_) continue;
        // The storage stays with the entry for the next text that needs one.
        e.used = 0;
        free_.push_back(i);
        --live_;
        dropped = true;
    }
    // Emptying single slots would cut the probe runs that pass through them, so the table is
    // filled anew.
    if (dropped) rebuild_index();
    ++frame_;
}

}  // namespace engine
