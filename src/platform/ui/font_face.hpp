#pragma once
#include <algorithm>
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

// A TrueType face with its glyphs in an alpha bitmap at one size; text of any size is drawn
// by scaling those. ASCII and the common punctuation are painted as the face loads; any other
// character of the Latin, Greek and Cyrillic blocks the font has is painted the first time a
// text places it, into rows kept free under them (so a translation costs only the letters it
// uses). A character the font lacks, or one that no longer fits, shows as '?'. Pairs the font
// kerns are kerned.
class FontFace {
public:
    static constexpr float packed_size = 56.0f;  // pixels per em in the bitmap
    static constexpr int bitmap_size = 1024;
    // Rows under the glyphs painted at load for those painted later, about 80 letters: the
    // bold face's, whose glyphs are taller, end where they ended when it packed Latin-1 too.
    static constexpr int later_rows = 155;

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
    // The rows the face may paint into: those of bitmap() and the ones kept for later glyphs.
    int rows() const { return rows_; }
    // Lets later glyphs use rows down to `rows` (the atlas gives both faces one height).
    void extend_to(int rows) { rows_ = std::max(rows_, rows); }

    // Glyphs placed since the last call, painted now, in the face's bitmap texels. Reads the
    // font file again: it is not kept in memory between calls.
    struct Painted {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> alpha;  // one byte a texel, rows from the top
    };
    std::vector<Painted> paint_placed() const;
    // Glyphs waiting for paint_placed().
    std::size_t unpainted() const { return unpainted_.size(); }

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
    // Small, since a face measures some two thousand of them.
    struct Glyph {
        std::uint32_t codepoint = 0;
        std::uint16_t index = 0;                       // in the font
        std::uint16_t x = 0, y = 0;                    // top-left texel in the bitmap
        std::uint8_t width = 0, height = 0;            // texels
        std::int8_t left = 0, top = 0;                 // from the pen, y down, packed pixels
        bool placed = false;                           // has its texels (or needs none)
        float advance = 0;                             // packed pixels
        std::uint16_t kern_first = 0, kern_count = 0;  // its pairs as the left one, in kerns_
        bool blank() const { return width == 0 || height == 0; }
    };
    struct Kern {
        std::uint16_t right = 0;  // glyph index
        std::int16_t adjust = 0;  // font units
    };
    const Glyph* glyph(std::uint32_t codepoint) const;
    // The glyph with its texels, placing it on first use; '?' when the rows are full.
    const Glyph* placed(const Glyph* g) const;
    float kerning(const Glyph* left, const Glyph* right) const;
    void read_kerning(const void* info);
    // Lines are views into the text.
    void wrap(std::string_view text, float size, float width, Scratch& scratch) const;
    void wrap_greedy(std::string_view para, float size, float width,
                     std::vector<std::string_view>& lines) const;
    void place_line(std::string_view line, float size, float left, float baseline,
                    TextBlock& out) const;

    // Glyphs are a cache of the font: placing one changes nothing observable but the
    // picture, so it happens behind const.
    mutable std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::vector<Kern> kerns_;            // by left glyph, then right
    float kern_scale_ = 0.0f;            // font units to packed pixels
    std::int16_t ascii_[128]{};          // index in glyphs_ + 1 of each ASCII character
    Bitmap bitmap_;
    std::string path_;
    int rows_ = 0;
    // Where the next later glyph goes: a shelf of rows filled from the left.
    mutable int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    mutable std::vector<std::uint32_t> unpainted_;  // indices in glyphs_
    float ascent_ = 0.0f;                           // per em
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;
};

// Decodes one UTF-8 character at `i`, moving `i` past it; bad bytes read as U+FFFD.
std::uint32_t next_codepoint(std::string_view text, std::size_t& i);

}  // namespace engine
