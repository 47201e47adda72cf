#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/font_face.hpp"

namespace engine {

// Laid-out texts kept from frame to frame: a text is wrapped and placed again only when its
// string, face, size, alignment or rectangle changes. What a frame did not ask for is
// forgotten at the next one, so texts that change every frame do not pile up.
class TextLayoutCache {
public:
    const TextBlock& lay_out(const FontFace& face, std::string_view text, float size,
                             TextAlign align, const UiRect& box);
    // Starts a frame: drops what the last whole frame never asked for.
    void next_frame();

    std::size_t size() const { return entries_.size(); }
    // Layouts made, not found: for tests and benchmarks.
    std::uint64_t layouts() const { return layouts_; }

private:
    struct Entry {
        const FontFace* face = nullptr;
        std::string text;
        float size = 0.0f;
        TextAlign align = TextAlign::center;
        UiRect box;
        TextBlock block;
        std::uint64_t used = 0;
    };

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t layouts_ = 0;
};

}  // namespace engine
