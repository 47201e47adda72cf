#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace engine {

// One glyph placed on the canvas, its picture's corners in the face's bitmap (pixels).
struct PlacedGlyph {
    UiRect rect;             // canvas units, y up
    glm::vec2 bitmap_min{};  // top-left texel
    glm::vec2 bitmap_max{};  // bottom-right texel
};

// Text laid out inside a rectangle: lines wrapped at spaces into lines of even length,
// shrunk if need be so the block
// fits (never below half the asked size), centred vertically, aligned as asked.
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<std::string> lines;
    float font_size = 0.0f;  // the size used
    UiRect bounds;           // around the lines' boxes
};

// A TrueType face with its glyphs packed into an alpha bitmap at one size; text of any size
// is drawn by scaling those. Covers ASCII and Latin-1; other characters show as '?'.
class FontFace {
public:
    static constexpr float packed_size = 56.0f;  // pixels per em in the bitmap
    static constexpr int bitmap_size = 1024;

    // Reads and packs the face; on failure `error` names the file and the problem.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return !glyphs_.empty(); }

    // The packed glyphs' coverage, one byte a texel, rows from the top; only the rows that
    // hold glyphs, so it may be shorter than bitmap_size.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;
    };
    const Bitmap& bitmap() const { return bitmap_; }
    // Frees the bitmap once a copy is made (into the UI atlas); text still lays out, and
    // bitmap() is empty from then on.
    void release_bitmap() { bitmap_ = Bitmap(); }

    // The width of one line at `size` (canvas units per em).
    float line_width(std::string_view text, float size) const;
    float line_height(float size) const;
    // A text that does not fit its box shrinks, down to half its size but never below
    // `min_size`; what still does not fit spills over.
    TextBlock lay_out(std::string_view text, float size, TextAlign align, const UiRect& box,
                      float min_size = 0.0f) const;
    // The same into `out`, reusing its storage and `scratch`'s: laying a text out again
    // allocates nothing once they have grown to it.
    struct Scratch {
        std::vector<std::string_view> lines, para, probe;
    };
    void lay_out(std::string_view text, float size, TextAlign align, const UiRect& box,
                 TextBlock& out, Scratch& scratch, float min_size = 0.0f) const;

private:
    struct Glyph {
        std::uint32_t codepoint = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;            // bitmap texels
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;  // from the pen, y down, packed pixels
        float advance = 0;
    };
    const Glyph* glyph(std::uint32_t codepoint) const;
    // Lines are views into the text.
    void wrap(std::string_view text, float size, float width, Scratch& scratch) const;
    void wrap_greedy(std::string_view para, float size, float width,
                     std::vector<std::string_view>& lines) const;
    void place_line(std::string_view line, float size, float left, float baseline,
                    TextBlock& out) const;

    std::vector<Glyph> glyphs_;  // sorted by codepoint
    Bitmap bitmap_;
    float ascent_ = 0.0f;  // per em
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;
};

// Decodes one UTF-8 character at `i`, moving `i` past it; bad bytes read as U+FFFD.
std::uint32_t next_codepoint(std::string_view text, std::size_t& i);

}  // namespace engine
