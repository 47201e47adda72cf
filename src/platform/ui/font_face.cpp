#include "platform/ui/font_face.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {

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
    if (i + extra >= s.size()) {
        i = s.size();
        return 0xfffd;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xc0) != 0x80) {
            i += k;
            return 0xfffd;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += extra + 1;
    return cp;
}

bool FontFace::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || stbtt_GetNumberOfFonts(data.data()) <= 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = path + ": not a TrueType font";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    ascent_ = ascent * em;
    descent_ = descent * em;
    line_gap_ = gap * em;

    std::vector<unsigned char> alpha(static_cast<std::size_t>(bitmap_size) * bitmap_size);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), bitmap_size, bitmap_size, 0, 2, nullptr)) {
        error = path + ": cannot pack the glyphs";
        return false;
    }
    struct Range {
        int first;
        int count;
    };
    const Range ranges[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2022, 1}, {0x2026, 1}};
    std::vector<Glyph> glyphs;
    for (const Range& r : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(r.count));
        if (!stbtt_PackFontRange(&pack, data.data(), 0, STBTT_POINT_SIZE(packed_size), r.first,
                                 r.count, chars.data())) {
            stbtt_PackEnd(&pack);
            error = path + ": the glyphs do not fit the font bitmap";
            return false;
        }
        for (int k = 0; k < r.count; ++k) {
            const stbtt_packedchar& pc = chars[static_cast<std::size_t>(k)];
            glyphs.push_back({static_cast<std::uint32_t>(r.first + k), float(pc.x0), float(pc.y0),
                              float(pc.x1), float(pc.y1), pc.xoff, pc.yoff, pc.xoff2, pc.yoff2,
                              pc.xadvance});
        }
    }
    stbtt_PackEnd(&pack);
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

    // The packer fills from the top; the rows under the last glyph (and its padding) stay
    // empty and are never sampled.
    int rows = 0;
    for (const Glyph& g : glyphs) rows = std::max(rows, static_cast<int>(std::ceil(g.y1)) + 2);
    rows = std::min(rows, bitmap_size);
    alpha.resize(static_cast<std::size_t>(rows) * bitmap_size);
    alpha.shrink_to_fit();
    bitmap_ = {bitmap_size, rows, std::move(alpha)};
    glyphs_ = std::move(glyphs);
    return true;
}

const FontFace::Glyph* FontFace::glyph(std::uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
    if (it != glyphs_.end() && it->codepoint == codepoint) return &*it;
    if (codepoint == '?') return nullptr;
    return glyph('?');
}

float FontFace::line_height(float size) const {
    return (ascent_ - descent_ + line_gap_) * size;
}

float FontFace::line_width(std::string_view text, float size) const {
    const float k = size / packed_size;
    float w = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        if (const Glyph* g = glyph(next_codepoint(text, i))) w += g->advance * k;
    }
    return w;
}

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
        if (to > from && line_width(para.substr(from, space - from), size) > width) {
            lines.push_back(para.substr(from, to - from));
            from = i;
        } else if (to == from) {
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
            for (int step = 0; step < 12 && hi - lo > 1.0f; ++step) {
                const float mid = 0.5f * (lo + hi);
                wrap_greedy(para, size, mid, scratch.probe);
                if (scratch.probe.size() <= count) {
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
    for (std::size_t i = 0; i < line.size();) {
        const Glyph* g = glyph(next_codepoint(line, i));
        if (g == nullptr) continue;
        if (g->x1 > g->x0 && g->y1 > g->y0) {
            PlacedGlyph pg;
            pg.rect.min = {pen + g->xoff * k, baseline - g->yoff2 * k};
            pg.rect.max = {pen + g->xoff2 * k, baseline - g->yoff * k};
            pg.bitmap_min = {g->x0, g->y0};
            pg.bitmap_max = {g->x1, g->y1};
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
    for (;;) {
        wrap(text, used, span.x, scratch);
        float widest = 0.0f;
        for (const auto& l : lines) widest = std::max(widest, line_width(l, used));
        const float height = line_height(used) * static_cast<float>(lines.size());
        const bool fits = widest <= span.x + 0.5f && height <= span.y + 0.5f;
        if (fits || used <= smallest) break;
        used = std::max(smallest, used * 0.92f);
    }
    out.font_size = used;
    const float lh = line_height(used);
    const float block = lh * static_cast<float>(lines.size());
    // The first baseline sits one ascent below the block's top; the block is centred.
    float top = box.center().y + block * 0.5f;
    out.bounds.min = {box.max.x, top - block};
    out.bounds.max = {box.min.x, top};
    for (const auto& l : lines) {
        const float w = line_width(l, used);
        float left = box.min.x;
        if (align == TextAlign::center) left = box.center().x - w * 0.5f;
        if (align == TextAlign::right) left = box.max.x - w;
        out.bounds.min.x = std::min(out.bounds.min.x, left);
        out.bounds.max.x = std::max(out.bounds.max.x, left + w);
        place_line(l, used, left, top - (ascent_ + line_gap_ * 0.5f) * used, out);
        top -= lh;
    }
    // Kept strings keep their storage, so the same lines again cost nothing.
    out.lines.resize(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) out.lines[k].assign(lines[k]);
}

}  // namespace engine
