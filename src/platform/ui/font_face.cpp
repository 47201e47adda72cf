/*
 * Turns a TrueType file into measured glyphs and lays text out with them. Loading paints the
 * common characters into a bitmap and only measures the others, which get a place on a shelf below
 * when a text first uses them. Layout wraps and shrinks the text by measured widths, then places
 * each glyph, and that step queues the newly placed ones. A caller must therefore run
 * paint_placed() after laying out and copy the pictures it returns to their places. Glyph
 * pointers, the ASCII table and the kerning ranges all refer to the sorted glyph list, whose order
 * stays fixed until the next load.
 */
#include "platform/ui/font_face.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {

// Needs i < s.size(). The lead byte gives the count of further bytes and the top bits, and each
// further byte adds six: e2 80 93 starts at 2, becomes 128, then 8192 + 19 = 0x2013. Each path
// moves i on by at least one byte, so loops over a text end.
std::uint32_t next_codepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xe0) == 0xc0) {
        extra = 1;
        cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
        extra = 2;
        cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xfffd;
    }
    // The last byte needed is at i + extra. A sequence cut off by the end of the text uses up what
    // is left and reads as one U+FFFD.
    if (i + extra >= s.size()) {
        i = s.size();
        return 0xfffd;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xc0) != 0x80) {
            // Stops on the byte that broke the sequence, not past it, so it is decoded afresh: c3
            // 41 reads as U+FFFD and then 'A'.
            i += k;
            return 0xfffd;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += extra + 1;
    return cp;
}

namespace {

// Empty texels kept between neighbours, so that scaled drawing does not blend one glyph into the
// next. The packer and the shelves both use it.
constexpr int glyph_pad = 2;

// A run of consecutive code points: {0x2013, 2} is 0x2013 and 0x2014.
struct Range {
    std::uint32_t first;
    std::uint32_t count;
};
// Painted as the face loads: what the game's own text uses.
constexpr Range packed_ranges[] = {{32, 95}, {0x2013, 2}, {0x2022, 1}, {0x2026, 1}};
// Painted when first placed: Latin-1 and Latin Extended, IPA and the spacing modifiers,
// Greek and Coptic, Cyrillic and its supplement, Latin Extended Additional, Greek Extended,
// general punctuation and the currency signs.
constexpr Range later_ranges[] = {
    {0xa0, 0x260}, {0x370, 0x1c0}, {0x1e00, 0x200}, {0x2000, 0x70}, {0x20a0, 0x20}};

// Leaves `info` pointing into `data`, so `data` must stay alive and unresized for as long as
// `info` is used.
bool read_font(const std::string& path, std::vector<unsigned char>& data, stbtt_fontinfo& info,
               std::string& error) {
    std::error_code ec;
    // A regular file's size (a folder has none), so it comes in one read: byte by byte, the
    // two faces took longer to read than to paint, on threads beside the window's start.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // On failure file_size gives the largest value its type holds, so `ec` has to be checked
    // before that size reaches resize().
    if (ec || !in) {
        error = path + ": cannot open the font file";
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) {
        data.clear();
    }
    // The empty test goes first because the stb calls read the header without knowing the length.
    // A short read has cleared the data and ends here too.
    if (data.empty() || stbtt_GetNumberOfFonts(data.data()) <= 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = path + ": not a TrueType font";
        return false;
    }
    return true;
}

}  // namespace

// The order matters towards the end: the ASCII table and the kerning ranges are tied to places in
// the glyph list, so both are built after its last sort and removal.
bool FontFace::load(const std::string& path, std::string& error) {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
    if (!read_font(path, data, info, error)) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font units to fractions of an em, to be multiplied by a text size later: with 2048 units per
    // em, an ascent of 1900 becomes about 0.93.
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    ascent_ = ascent * em;
    descent_ = descent * em;
    line_gap_ = gap * em;

    std::vector<unsigned char> alpha(static_cast<std::size_t>(bitmap_size) * bitmap_size);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), bitmap_size, bitmap_size, 0, glyph_pad, nullptr)) {
        error = path + ": cannot pack the glyphs";
        return false;
    }
    std::vector<Glyph> glyphs;
    for (const Range& r : packed_ranges) {
        const int count = static_cast<int>(r.count);
        std::vector<stbtt_packedchar> chars(r.count);
        // STBTT_POINT_SIZE makes packed_size count pixels per em, not from ascent to descent. The
        // glyphs measured further down use the same mapping, so both kinds come out at one scale.
        if (!stbtt_PackFontRange(&pack, data.data(), 0, STBTT_POINT_SIZE(packed_size),
                                 static_cast<int>(r.first), count, chars.data())) {
            stbtt_PackEnd(&pack);
            error = path + ": the glyphs do not fit the font bitmap";
            return false;
        }
        for (std::uint32_t k = 0; k < r.count; ++k) {
            const stbtt_packedchar& pc = chars[k];
            const std::uint32_t cp = r.first + k;
            // Without oversampling the packer's offsets are whole pixels.
            Glyph g;
            g.codepoint = cp;
            g.index = static_cast<std::uint16_t>(stbtt_FindGlyphIndex(&info, static_cast<int>(cp)));
            g.x = pc.x0;
            g.y = pc.y0;
            g.width = static_cast<std::uint8_t>(pc.x1 - pc.x0);
            g.height = static_cast<std::uint8_t>(pc.y1 - pc.y0);
            g.left = static_cast<std::int8_t>(std::lround(pc.xoff));
            g.top = static_cast<std::int8_t>(std::lround(pc.yoff));
            g.placed = true;
            g.advance = pc.xadvance;
            glyphs.push_back(g);
        }
    }
    stbtt_PackEnd(&pack);

    // The rest only measured: its texels are found when a text first places it.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, packed_size);
    for (const Range& r : later_ranges) {
        for (std::uint32_t cp = r.first; cp < r.first + r.count; ++cp) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            // Index 0 is the font's missing glyph. With no entry of its own, the character falls
            // back to '?' in glyph().
            if (index == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
            const bool blank = x1 <= x0 || y1 <= y0;
            const bool fits = index <= 0xffff && x1 - x0 <= 255 && y1 - y0 <= 255 && x0 >= -128 &&
                              x0 <= 127 && y0 >= -128 && y0 <= 127;
            // The box is stored in 8 bits a side and the index in 16, so a width of 260 would wrap
            // to 4. Such a glyph is left out and shows as '?'.
            if (!fits) continue;
            Glyph g;
            g.codepoint = cp;
            g.index = static_cast<std::uint16_t>(index);
            g.width = blank ? 0 : static_cast<std::uint8_t>(x1 - x0);
            g.height = blank ? 0 : static_cast<std::uint8_t>(y1 - y0);
            g.left = static_cast<std::int8_t>(x0);
            g.top = static_cast<std::int8_t>(y0);
            // A blank such as a wide space needs no texels; counting it as placed keeps it from
            // taking shelf room or being painted.
            g.placed = blank;
            g.advance = static_cast<float>(advance) * scale;
            glyphs.push_back(g);
        }
    }
    // A character painted at load comes first of its two entries and is the one kept.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    // Both range lists hold some characters, U+2013 for one. unique() keeps the first of equal
    // neighbours, here the entry that already has its texels.
    glyphs.erase(
        std::unique(glyphs.begin(), glyphs.end(),
                    [](const Glyph& a, const Glyph& b) { return a.codepoint == b.codepoint; }),
        glyphs.end());

    // The packer fills from the top; the rows under the last glyph (and its padding) stay
    // empty and are never sampled.
    int rows = 0;
    for (const Glyph& g : glyphs) {
        if (g.placed) rows = std::max(rows, g.y + g.height + glyph_pad);
    }
    rows = std::min(rows, bitmap_size);
    // The row width does not change, so cutting the tail removes whole rows and the places of the
    // packed glyphs still hold.
    alpha.resize(static_cast<std::size_t>(rows) * bitmap_size);
    alpha.shrink_to_fit();
    bitmap_ = {bitmap_size, rows, std::move(alpha)};
    glyphs.shrink_to_fit();
    glyphs_ = std::move(glyphs);
    // Entries are places plus one, so that 0 can mean none: the glyph at place 0 is stored as 1.
    std::fill(std::begin(ascii_), std::end(ascii_), std::int16_t{0});
    for (std::size_t k = 0; k < glyphs_.size() && glyphs_[k].codepoint < 128; ++k) {
        ascii_[glyphs_[k].codepoint] = static_cast<std::int16_t>(k + 1);
    }
    read_kerning(&info);
    kern_scale_ = scale;
    path_ = path;
    // Glyphs placed later fill a strip of later_rows rows right under the packed ones. bitmap_
    // does not include that strip, so whoever holds the copy must leave room for it.
    rows_ = rows + later_rows;
    shelf_x_ = 0;
    shelf_y_ = rows;
    shelf_height_ = 0;
    unpainted_.clear();
    return true;
}

// Gives each glyph its own run of pairs in kerns_ by walking two lists in step, the font's pairs
// and this face's glyphs, both sorted by glyph index.
void FontFace::read_kerning(const void* font) {
    const auto* info = static_cast<const stbtt_fontinfo*>(font);
    kerns_.clear();
    const int count = stbtt_GetKerningTableLength(info);
    if (count <= 0) return;
    std::vector<stbtt_kerningentry> table(static_cast<std::size_t>(count));
    stbtt_GetKerningTable(info, table.data(), count);
    // The first key serves the walk below; the second leaves each run sorted by its right glyph,
    // which the binary search in kerning() needs.
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.glyph1 != b.glyph1 ? a.glyph1 < b.glyph1 : a.glyph2 < b.glyph2;
    });
    // Only the pairs whose left glyph this face can show.
    std::vector<std::pair<int, std::size_t>> lefts;  // glyph index, place in glyphs_
    for (std::size_t k = 0; k < glyphs_.size(); ++k) lefts.emplace_back(glyphs_[k].index, k);
    std::sort(lefts.begin(), lefts.end());
    std::size_t t = 0;
    for (const auto& [index, k] : lefts) {
        while (t < table.size() && table[t].glyph1 < index) ++t;
        // t stays at the start of the run, so a second character drawn with the same glyph index
        // finds the same pairs again.
        std::size_t end = t;
        while (end < table.size() && table[end].glyph1 == index) ++end;
        // The kern table itself counts pairs in 16 bits.
        if (kerns_.size() + (end - t) > 0xffff) break;
        glyphs_[k].kern_first = static_cast<std::uint16_t>(kerns_.size());
        for (std::size_t e = t; e < end; ++e) {
            kerns_.push_back({static_cast<std::uint16_t>(table[e].glyph2),
                              static_cast<std::int16_t>(table[e].advance)});
        }
        glyphs_[k].kern_count = static_cast<std::uint16_t>(end - t);
    }
    kerns_.shrink_to_fit();
}

// The result is in packed pixels, so callers scale it like an advance: -100 units at 2048 per em
// is 56 / 2048 * -100, about -2.7. `left` is null for the first glyph of a line; `right` must not
// be null.
float FontFace::kerning(const Glyph* left, const Glyph* right) const {
    if (left == nullptr || left->kern_count == 0) return 0.0f;
    const auto first = kerns_.begin() + left->kern_first;
    const auto last = first + left->kern_count;
    const auto it = std::lower_bound(first, last, right->index,
                                     [](const Kern& k, std::uint16_t i) { return k.right < i; });
    return it != last && it->right == right->index ? it->adjust * kern_scale_ : 0.0f;
}

// The pointer goes into glyphs_ and is good until the next load. A character without an entry,
// control characters included, gives the glyph for '?'.
const FontFace::Glyph* FontFace::glyph(std::uint32_t codepoint) const {
    if (codepoint < 128) {
        if (const int k = ascii_[codepoint]; k > 0)
            return &glyphs_[static_cast<std::size_t>(k - 1)];
    } else {
        auto it =
            std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
        if (it != glyphs_.end() && it->codepoint == codepoint) return &*it;
    }
    // Ends the recursion. Loading gives each character from 32 to 126 an entry, so null comes only
    // from a face that has not loaded.
    if (codepoint == '?') return nullptr;
    return glyph('?');
}

// Gives a glyph its place in the bitmap on first use, filling shelves from left to right and then
// downwards. `g` must point into glyphs_, as its place there is found by subtraction. Though
// const, this changes the glyph and the shelf state, so two threads must not lay out with one face
// at the same time.
const FontFace::Glyph* FontFace::placed(const Glyph* g) const {
    if (g->placed) return g;
    const int width = g->width;
    const int height = g->height;
    // At shelf_x_ 1000 a glyph 30 wide needs 1032 of 1024 texels, so a new shelf starts below the
    // tallest glyph of the last one.
    if (shelf_x_ + width + glyph_pad > bitmap_size) {
        shelf_y_ += shelf_height_;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    // '?' was painted at load, so it can stand in without needing room itself. The glyph stays
    // unplaced and is tried again the next time it is used.
    if (shelf_y_ + height + glyph_pad > rows_ || width + glyph_pad > bitmap_size) {
        return glyph('?');
    }
    Glyph& p = glyphs_[static_cast<std::size_t>(g - glyphs_.data())];
    p.x = static_cast<std::uint16_t>(shelf_x_);
    p.y = static_cast<std::uint16_t>(shelf_y_);
    p.placed = true;
    shelf_x_ += width + glyph_pad;
    shelf_height_ = std::max(shelf_height_, height + glyph_pad);
    unpainted_.push_back(static_cast<std::uint32_t>(g - glyphs_.data()));
    return g;
}

// Returns the pictures of the glyphs placed since the last call and empties the queue, so each is
// handed out once. The font file is read again because load() does not keep its data.
std::vector<FontFace::Painted> FontFace::paint_placed() const {
    std::vector<Painted> out;
    if (unpainted_.empty()) return out;
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
    std::string error;
    // A font gone since the start leaves those glyphs blank; they are not asked again.
    if (read_font(path_, data, info, error)) {
        // Must be the scale load() measured with, or the outline would not match the stored width
        // and height.
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, packed_size);
        for (const std::uint32_t k : unpainted_) {
            const Glyph& g = glyphs_[k];
            Painted p{g.x, g.y, g.width, g.height, {}};
            p.alpha.resize(static_cast<std::size_t>(p.width) * p.height);
            stbtt_MakeGlyphBitmap(&info, p.alpha.data(), p.width, p.height, p.width, scale, scale,
                                  g.index);
            out.push_back(std::move(p));
        }
    }
    unpainted_.clear();
    return out;
}

// The descent is negative, below the baseline, so subtracting it adds: 0.93 + 0.24 and no gap
// gives 1.17 em.
float FontFace::line_height(float size) const {
    return (ascent_ - descent_ + line_gap_) * size;
}

// Moves the pen by the same kerning and advances as place_line(), so a line measured to fit is
// drawn at that width.
float FontFace::line_width(std::string_view text, float size) const {
    const float k = size / packed_size;
    float w = 0.0f;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = glyph(next_codepoint(text, i));
        if (g == nullptr) continue;
        w += (kerning(previous, g) + g->advance) * k;
        previous = g;
    }
    return w;
}

// Puts as many words on a line as fit: with room for five equal characters, "aa bb cc" gives "aa
// bb" and "cc". A word wider than `width` is not split but gets a line to itself, and an empty
// paragraph still gives one empty line.
void FontFace::wrap_greedy(std::string_view para, float size, float width,
                           std::vector<std::string_view>& lines) const {
    lines.clear();
    // The line so far is para[from, to); words are split at single spaces.
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t space = para.find(' ', i);
        if (space == std::string_view::npos) space = para.size();
        // Measures the whole line with the new word, so the space and the kerning between them
        // count. Without to > from, a first word that is too wide would push an empty line.
        if (to > from && line_width(para.substr(from, space - from), size) > width) {
            lines.push_back(para.substr(from, to - from));
            from = i;
        } else if (to == from) {
            // Nothing is on the line yet, so its start moves up to this word and leading spaces
            // are dropped.
            from = i;
        }
        to = space;
        i = space + 1;
    }
    lines.push_back(para.substr(from, to - from));
}

void FontFace::wrap(std::string_view text, float size, float width, Scratch& scratch) const {
    scratch.lines.clear();
    std::size_t start = 0;
    // The test includes the end of the text so that a final newline counts: "a\n" gives "a" and an
    // empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view para = text.substr(start, end - start);
        wrap_greedy(para, size, width, scratch.para);
        // Greedy breaking can leave one word alone on the last line; the narrowest width
        // that still needs no more lines shares the words out evenly.
        if (scratch.para.size() > 1) {
            const std::size_t count = scratch.para.size();
            float lo = 0.0f;
            float hi = width;
            // Halves the interval until it is at most one unit: from 800 that takes ten steps,
            // ending at about 0.78.
            for (int step = 0; step < 12 && hi - lo > 1.0f; ++step) {
                const float mid = 0.5f * (lo + hi);
                wrap_greedy(para, size, mid, scratch.probe);
                if (scratch.probe.size() <= count) {
                    // hi is at all times a width known to need no more than `count` lines, which
                    // is why the last wrap uses hi and not mid.
                    hi = mid;
                } else {
                    lo = mid;
                }
            }
            wrap_greedy(para, size, hi, scratch.para);
        }
        scratch.lines.insert(scratch.lines.end(), scratch.para.begin(), scratch.para.end());
        if (end == text.size()) break;
        start = end + 1;
    }
}

void FontFace::place_line(std::string_view line, float size, float left, float baseline,
                          TextBlock& out) const {
    const float k = size / packed_size;
    float pen = left;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < line.size();) {
        const Glyph* g = glyph(next_codepoint(line, i));
        if (g == nullptr) continue;
        // Kerning and advance come from the character asked for, even when '?' is drawn in its
        // place, so the line keeps its measured width.
        pen += kerning(previous, g) * k;
        previous = g;
        // A glyph with no room left draws as '?' in its own width.
        const Glyph* shown = placed(g);
        if (shown != nullptr && !shown->blank()) {
            PlacedGlyph pg;
            const glm::vec2 at(shown->x, shown->y);
            const glm::vec2 size(shown->width, shown->height);
            const float left_edge = shown->left;
            const float top_edge = shown->top;
            // The glyph's offsets run down from the baseline while the canvas runs up, hence the
            // subtraction. At size 28, k is 0.5: a top of -40 and a height of 40 span from the
            // baseline to 20 above it.
            pg.rect.min = {pen + left_edge * k, baseline - (top_edge + size.y) * k};
            pg.rect.max = {pen + (left_edge + size.x) * k, baseline - top_edge * k};
            pg.bitmap_min = at;
            pg.bitmap_max = at + size;
            out.glyphs.push_back(pg);
        }
        pen += g->advance * k;
    }
}

TextBlock FontFace::lay_out(std::string_view text, float size, TextAlign align, const UiRect& box,
                            float min_size) const {
    TextBlock out;
    Scratch scratch;
    lay_out(text, size, align, box, out, scratch, min_size);
    return out;
}

// The lines in `scratch` are views into `text` and go stale with it, while `out` holds copies. An
// unloaded face, an empty text or a size of zero or less gives an empty block.
void FontFace::lay_out(std::string_view text, float size, TextAlign align, const UiRect& box,
                       TextBlock& out, Scratch& scratch, float min_size) const {
    out.glyphs.clear();
    out.font_size = 0.0f;
    out.bounds = UiRect{};
    if (!loaded() || text.empty() || size <= 0.0f) {
        out.lines.clear();
        return;
    }
    const glm::vec2 span = box.size();
    float used = size;
    const std::vector<std::string_view>& lines = scratch.lines;
    // Shrink in steps until the wrapped block fits both ways, down to half the size.
    const float smallest = std::min(size, std::max(size * 0.5f, min_size));
    // min_size can raise the floor but not the text: size 40 with a minimum of 24 stops at 24,
    // size 20 with the same minimum stays at 20. The last step lands exactly on the floor, which
    // ends the loop even if the text still does not fit.
    for (;;) {
        wrap(text, used, span.x, scratch);
        float widest = 0.0f;
        for (const auto& l : lines) widest = std::max(widest, line_width(l, used));
        const float height = line_height(used) * static_cast<float>(lines.size());
        // The half unit of slack keeps rounding in the summed widths from shrinking a text that
        // just fits.
        const bool fits = widest <= span.x + 0.5f && height <= span.y + 0.5f;
        if (fits || used <= smallest) break;
        used = std::max(smallest, used * 0.92f);
    }
    out.font_size = used;
    const float lh = line_height(used);
    const float block = lh * static_cast<float>(lines.size());
    // The first baseline sits one ascent below the block's top; the block is centred.
    float top = box.center().y + block * 0.5f;
    // Starts inside out across the width, so the first line's edges replace both sides.
    out.bounds.min = {box.max.x, top - block};
    out.bounds.max = {box.min.x, top};
    for (const auto& l : lines) {
        const float w = line_width(l, used);
        float left = box.min.x;
        if (align == TextAlign::center) left = box.center().x - w * 0.5f;
        if (align == TextAlign::right) left = box.max.x - w;
        out.bounds.min.x = std::min(out.bounds.min.x, left);
        out.bounds.max.x = std::max(out.bounds.max.x, left + w);
        // Half the line gap goes above the text and half below, so each line sits in the middle of
        // its own height.
        place_line(l, used, left, top - (ascent_ + line_gap_ * 0.5f) * used, out);
        top -= lh;
    }
    // Kept strings keep their storage, so the same lines again cost nothing.
    out.lines.resize(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) out.lines[k].assign(lines[k]);
}

}  // namespace engine
