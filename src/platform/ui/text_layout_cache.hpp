#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font_face.hpp"

namespace engine {

// Laid-out texts kept from frame to frame: a text is wrapped and placed again only when its
// string, face, size, alignment or rectangle changes. What a frame did not ask for is
// forgotten at the next one, so texts that change every frame do not pile up. A text laid
// out again reuses a forgotten entry's storage, so a label that changes every frame (a
// pulsing button, a speed readout) allocates nothing once the entries have grown to it.
class TextLayoutCache {
public:
    // The block stays valid until the next call.
    const TextBlock& lay_out(const FontFace& face, std::string_view text, float size,
                             TextAlign align, const UiRect& box, float min_size = 0.0f);
    // Starts a frame: drops what the last whole frame never asked for.
    void next_frame();

    // Texts kept.
    std::size_t size() const { return live_; }
    // Layouts made, not found: for tests and benchmarks.
    std::uint64_t layouts() const { return layouts_; }

private:
    struct Entry {
        std::uint64_t key = 0;
        const FontFace* face = nullptr;
        std::string text;
        float size = 0.0f;
        float min_size = 0.0f;
        TextAlign align = TextAlign::center;
        UiRect box;
        TextBlock block;
        std::uint64_t used = 0;  // 0: free
    };

    bool same(const Entry& e, const FontFace& face, std::string_view text, float size,
              float min_size, TextAlign align, const UiRect& box) const;
    void index(std::uint32_t entry);
    void rebuild_index();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    // Open addressing over entries_, by key; empty slots hold `none`.
    static constexpr std::uint32_t none = 0xffffffffu;
    std::vector<std::uint32_t> slots_;
    FontFace::Scratch scratch_;
    std::size_t live_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t layouts_ = 0;
};

}  // namespace engine
