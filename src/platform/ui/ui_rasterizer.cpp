#include "platform/ui/ui_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// Corners snap to 1/256 of a pixel and coverage is decided in integers, so two triangles
// sharing an edge never both draw a pixel on it (a translucent quad shows no seam).
constexpr std::int64_t sub = 256;

// The rows of a band when two threads take every other one.
constexpr int band_rows = 8;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
    return -floor_div(-a, b);
}

struct Edge {
    std::int64_t x0, y0, dx, dy;
    // Pixels exactly on the edge belong to the triangle on its left or top side only.
    bool owns_ties;
    std::int64_t at(std::int64_t px, std::int64_t py) const {
        return dx * (py - y0) - dy * (px - x0);
    }
};

Edge make_edge(glm::i64vec2 a, glm::i64vec2 b) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    return {a.x, a.y, dx, dy, dy < 0 || (dy == 0 && dx < 0)};
}

// What a vertex carries to its pixels, laid out to be stepped together.
constexpr int attribute_count = 11;
void attributes_of(const UiVertex& v, float* out) {
    out[0] = v.uv.x;
    out[1] = v.uv.y;
    out[2] = v.color.r;
    out[3] = v.color.g;
    out[4] = v.color.b;
    out[5] = v.color.a;
    out[6] = v.local.x;
    out[7] = v.local.y;
    out[8] = v.half_size.x;
    out[9] = v.half_size.y;
    out[10] = v.radius;
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void UiRasterizer::FreeTexels::operator()(std::uint8_t* p) const {
    std::free(p);
}

bool UiRasterizer::can_draw(const UiDrawList& list) {
    const auto commands = list.commands();
    const bool atlas_only = std::all_of(
        commands.begin(), commands.end(),
        [](const UiDrawList::Command& c) { return c.view == nullptr && c.texture.empty(); });
    // Corners far off any screen would overflow the edges' integer sums; GL clips them.
    constexpr float reach = 1 << 20;
    const auto& vertices = list.vertices();
    auto finite = [](const auto& v) {
        for (int i = 0; i < v.length(); ++i) {
            if (!std::isfinite(v[i])) return false;
        }
        return true;
    };
    return atlas_only && std::all_of(vertices.begin(), vertices.end(), [&](const UiVertex& v) {
               return std::abs(v.position.x) < reach && std::abs(v.position.y) < reach &&
                      finite(v.uv) && finite(v.color) && finite(v.local) && finite(v.half_size) &&
                      std::isfinite(v.radius);
           });
}

UiRasterizer::UiRasterizer(glm::ivec2 atlas_size, std::span<const UiAtlas::Change> painted,
                           const UiAtlas::Region& solid)
    : size_(glm::max(atlas_size, glm::ivec2(0))), solid_(solid) {
    const std::size_t bytes =
        static_cast<std::size_t>(size_.x) * size_.y * UiAtlas::bytes_per_texel;
    texels_.reset(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(bytes, 1), 1)));
    if (!texels_) {
        size_ = {0, 0};
        return;
    }
    for (const UiAtlas::Change& c : painted) {
        const int x0 = std::max(c.at.x, 0);
        const int x1 = std::min(c.at.x + c.at.width, size_.x);
        if (x1 <= x0) continue;
        const std::size_t row_bytes = static_cast<std::size_t>(x1 - x0) * UiAtlas::bytes_per_texel;
        for (int row = 0; row < c.at.height; ++row) {
            const int y = c.at.y + row;
            if (y < 0 || y >= size_.y) continue;
            const std::size_t from = (static_cast<std::size_t>(row) * c.at.width + (x0 - c.at.x)) *
                                     UiAtlas::bytes_per_texel;
            if (from + row_bytes > c.texels.size()) break;
            std::memcpy(texels_.get() +
                            (static_cast<std::size_t>(y) * size_.x + x0) * UiAtlas::bytes_per_texel,
                        c.texels.data() + from, row_bytes);
        }
    }
}

glm::vec4 UiRasterizer::sample(glm::vec2 uv) const {
    if (size_.x == 0 || size_.y == 0) return glm::vec4(0.0f);
    // Linear between the four nearest texel centres, clamped at the picture's edges.
    // Clamped before anything becomes an integer: a sliver's steep gradients can carry a
    // coordinate far outside, and the edges give the same texels from there.
    const float sx =
        std::clamp(uv.x * static_cast<float>(size_.x) - 0.5f, -1.0f, static_cast<float>(size_.x));
    const float sy =
        std::clamp(uv.y * static_cast<float>(size_.y) - 0.5f, -1.0f, static_cast<float>(size_.y));
    if (std::isnan(sx) || std::isnan(sy)) return glm::vec4(0.0f);
    // In 1/256 of a texel, as the GPU filters eight-bit texels; sx and sy are at least -1, so
    // the shift floors.
    const int ix = static_cast<int>(sx * 256.0f + 256.0f) - 256;
    const int iy = static_cast<int>(sy * 256.0f + 256.0f) - 256;
    const int tx = ix & 255, ty = iy & 255;
    const std::size_t x0 = static_cast<std::size_t>(std::clamp(ix >> 8, 0, size_.x - 1));
    const std::size_t x1 = static_cast<std::size_t>(std::clamp((ix >> 8) + 1, 0, size_.x - 1));
    const std::size_t y0 = static_cast<std::size_t>(std::clamp(iy >> 8, 0, size_.y - 1));
    const std::size_t y1 = static_cast<std::size_t>(std::clamp((iy >> 8) + 1, 0, size_.y - 1));
    const std::size_t w = static_cast<std::size_t>(size_.x);
    const std::uint8_t* t = texels_.get();
    const std::uint8_t* a = t + (y0 * w + x0) * UiAtlas::bytes_per_texel;
    const std::uint8_t* b = t + (y0 * w + x1) * UiAtlas::bytes_per_texel;
    const std::uint8_t* c = t + (y1 * w + x0) * UiAtlas::bytes_per_texel;
    const std::uint8_t* d = t + (y1 * w + x1) * UiAtlas::bytes_per_texel;
    auto mix = [tx, ty, a, b, c, d](int k) {
        const int top = a[k] * (256 - tx) + b[k] * tx;
        const int bottom = c[k] * (256 - tx) + d[k] * tx;
        return static_cast<float>(top * (256 - ty) + bottom * ty) * (1.0f / (65536.0f * 255.0f));
    };
    const float grey = mix(0);
    return {grey, grey, grey, mix(1)};
}

void UiRasterizer::triangle(const UiVertex& va, const UiVertex& vb, const UiVertex& vc,
                            glm::ivec2 lo, glm::ivec2 hi, int band, TextureImage& out) const {
    auto snap = [](glm::vec2 p) {
        return glm::i64vec2(std::llround(p.x * sub), std::llround(p.y * sub));
    };
    glm::i64vec2 p[3] = {snap(va.position), snap(vb.position), snap(vc.position)};
    const UiVertex* v[3] = {&va, &vb, &vc};
    const std::int64_t area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0) return;
    // Counter-clockwise, so the inside is left of every edge.
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
    }
    const Edge edges[3] = {make_edge(p[0], p[1]), make_edge(p[1], p[2]), make_edge(p[2], p[0])};
    // Every pixel's coordinates lie between its corners', so inside the solid block all of
    // them read opaque white.
    auto in_solid = [this](glm::vec2 uv) {
        return glm::all(glm::greaterThanEqual(uv, solid_.uv_min)) &&
               glm::all(glm::lessThanEqual(uv, solid_.uv_max));
    };
    const bool flat = in_solid(va.uv) && in_solid(vb.uv) && in_solid(vc.uv);

    // Each attribute as a plane over the window: value = base + dx * x + dy * y.
    float a[3][attribute_count];
    for (int i = 0; i < 3; ++i) attributes_of(*v[i], a[i]);
    const glm::dvec2 q0 = glm::dvec2(p[0]) / static_cast<double>(sub);
    const glm::dvec2 e1 = glm::dvec2(p[1] - p[0]) / static_cast<double>(sub);
    const glm::dvec2 e2 = glm::dvec2(p[2] - p[0]) / static_cast<double>(sub);
    const double det = e1.x * e2.y - e2.x * e1.y;
    float ddx[attribute_count], ddy[attribute_count], base[attribute_count];
    for (int k = 0; k < attribute_count; ++k) {
        const double d1 = a[1][k] - a[0][k];
        const double d2 = a[2][k] - a[0][k];
        const double gx = (d1 * e2.y - d2 * e1.y) / det;
        const double gy = (d2 * e1.x - d1 * e2.x) / det;
        ddx[k] = static_cast<float>(gx);
        ddy[k] = static_cast<float>(gy);
        base[k] = static_cast<float>(a[0][k] - gx * q0.x - gy * q0.y);
    }

    const std::int64_t min_y = std::min({p[0].y, p[1].y, p[2].y});
    const std::int64_t max_y = std::max({p[0].y, p[1].y, p[2].y});
    const int y_from = std::max(lo.y, static_cast<int>(floor_div(min_y, sub)));
    const int y_to = std::min(hi.y, static_cast<int>(ceil_div(max_y, sub)) + 1);
    float attr[attribute_count];
    for (int y = y_from; y < y_to; ++y) {
        if (band >= 0 && (y / band_rows) % 2 != band) continue;
        const std::int64_t py = static_cast<std::int64_t>(y) * sub + sub / 2;
        // The row's run of pixel centres inside all three edges.
        std::int64_t x_from = lo.x, x_to = static_cast<std::int64_t>(hi.x) - 1;
        for (const Edge& e : edges) {
            // at(px) = e.dx * (py - y0) - e.dy * (px - x0), with px = x * sub + sub / 2.
            const std::int64_t need = e.owns_ties ? 0 : 1;
            const std::int64_t k = -e.dy * sub;  // per x
            const std::int64_t c = e.at(sub / 2, py);
            // k * x + c >= need
            if (k == 0) {
                if (c < need) x_to = x_from - 1;
            } else if (k > 0) {
                x_from = std::max(x_from, ceil_div(need - c, k));
            } else {
                x_to = std::min(x_to, floor_div(need - c, k));
            }
        }
        if (x_to < x_from) continue;
        const float fy = static_cast<float>(y) + 0.5f;
        const float fx = static_cast<float>(x_from) + 0.5f;
        for (int k = 0; k < attribute_count; ++k) attr[k] = base[k] + ddx[k] * fx + ddy[k] * fy;
        std::uint8_t* px =
            out.rgba.data() + (static_cast<std::size_t>(out.height - 1 - y) * out.width +
                               static_cast<std::size_t>(x_from)) *
                                  4;
        for (std::int64_t x = x_from; x <= x_to; ++x, px += 4) {
            glm::vec4 c = glm::vec4(attr[2], attr[3], attr[4], attr[5]);
            if (!flat) c *= sample({attr[0], attr[1]});
            const float radius = attr[10];
            if (radius > 0.0f) {
                const glm::vec2 q = glm::abs(glm::vec2(attr[6], attr[7])) -
                                    (glm::vec2(attr[8], attr[9]) - glm::vec2(radius));
                // Away from the corners' arcs no root is needed.
                const float outside =
                    q.x > 0.0f && q.y > 0.0f ? glm::length(q) : std::max(q.x, q.y);
                const float d =
                    std::max(outside, 0.0f) + std::min(std::max(q.x, q.y), 0.0f) - radius;
                c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (c.a >= 1.0f) {
                px[0] = to_byte(c.r);
                px[1] = to_byte(c.g);
                px[2] = to_byte(c.b);
            } else if (c.a > 0.0f) {
                const float keep = 1.0f - c.a;
                px[0] = to_byte(c.r * c.a + px[0] / 255.0f * keep);
                px[1] = to_byte(c.g * c.a + px[1] / 255.0f * keep);
                px[2] = to_byte(c.b * c.a + px[2] / 255.0f * keep);
            }
            for (int k = 0; k < attribute_count; ++k) attr[k] += ddx[k];
        }
    }
}

void UiRasterizer::draw_band(const UiDrawList& list, std::uint32_t skip, int band,
                             TextureImage& out) const {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (const UiDrawList::Command& c : list.commands()) {
        if (c.view != nullptr || !c.texture.empty()) continue;
        glm::ivec2 lo(0), hi(out.width, out.height);
        if (c.clipped) {
            lo = glm::max(lo, glm::ivec2(glm::floor(c.clip_min)));
            hi = glm::min(hi, glm::ivec2(glm::ceil(c.clip_max)));
        }
        const std::uint32_t end = std::min<std::uint32_t>(
            c.first_index + c.index_count, static_cast<std::uint32_t>(indices.size()));
        for (std::uint32_t i = std::max(c.first_index, skip); i + 3 <= end; i += 3) {
            const std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
            if (std::max({ia, ib, ic}) >= vertices.size()) continue;
            triangle(vertices[ia], vertices[ib], vertices[ic], lo, hi, band, out);
        }
    }
}

TextureImage UiRasterizer::draw(const UiDrawList& list, glm::ivec2 screen, glm::vec3 clear,
                                std::uint32_t skip) const {
    TextureImage out(std::max(screen.x, 0), std::max(screen.y, 0));
    if (out.empty()) return out;
    const std::uint8_t fill[4] = {to_byte(clear.r), to_byte(clear.g), to_byte(clear.b), 255};
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], fill, 4);
    // Every other band of rows on a second thread, so that both have about as much to do
    // wherever the UI crowds; the bands share no pixel and each keeps the list's order.
    if (out.height < 64) {
        draw_band(list, skip, -1, out);
        return out;
    }
    std::thread other;
    try {
        other = std::thread([&] { draw_band(list, skip, 1, out); });
    } catch (const std::system_error&) {
        // No thread to be had: this one draws both.
        draw_band(list, skip, 1, out);
    }
    draw_band(list, skip, 0, out);
    if (other.joinable()) other.join();
    return out;
}

}  // namespace engine
