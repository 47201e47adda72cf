#include "platform/render/camera_frustum.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/render/grouped_boxes.hpp"

// The passes over many boxes are built twice on x86-64, with and without AVX2, and the
// loader picks what the processor has.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define CONEDRIVE_WIDE_PASS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef CONEDRIVE_WIDE_PASS
#define CONEDRIVE_WIDE_PASS
#endif

namespace engine {

namespace {

struct PlaneRows {
    float px[6], py[6], pz[6], pw[6], ax[6], ay[6], az[6];

    explicit PlaneRows(const std::array<glm::vec4, 6>& planes) {
        for (int i = 0; i < 6; ++i) {
            px[i] = planes[i].x, py[i] = planes[i].y, pz[i] = planes[i].z, pw[i] = planes[i].w;
            ax[i] = std::abs(px[i]), ay[i] = std::abs(py[i]), az[i] = std::abs(pz[i]);
        }
    }
};

// Both passes test a box with this one expression, so that the grouped pass gives each box
// exactly what the plain one does.
[[gnu::always_inline]] inline std::size_t test_boxes(
    const PlaneRows& p, std::size_t n, const float* __restrict cx, const float* __restrict cy,
    const float* __restrict cz, const float* __restrict ex, const float* __restrict ey,
    const float* __restrict ez, std::uint8_t* __restrict out) {
    std::size_t seen = 0;
    for (std::size_t j = 0; j < n; ++j) {
        int inside = ex[j] >= 0.0f ? 1 : 0;
        for (int i = 0; i < 6; ++i) {
            const float d = p.px[i] * cx[j] + p.py[i] * cy[j] + p.pz[i] * cz[j] + p.pw[i] +
                            p.ax[i] * ex[j] + p.ay[i] * ey[j] + p.az[i] * ez[j];
            inside &= d >= 0.0f;
        }
        out[j] = static_cast<std::uint8_t>(inside);
        seen += static_cast<std::size_t>(inside);
    }
    return seen;
}

CONEDRIVE_WIDE_PASS
std::size_t box_pass(const std::array<glm::vec4, 6>& planes, std::size_t n,
                     const float* __restrict cx, const float* __restrict cy,
                     const float* __restrict cz, const float* __restrict ex,
                     const float* __restrict ey, const float* __restrict ez,
                     std::uint8_t* __restrict out) {
    return test_boxes(PlaneRows(planes), n, cx, cy, cz, ex, ey, ez, out);
}

enum GroupSide : std::uint8_t { group_outside, group_inside, group_crossing };

// A box's value against a plane, computed in floats, is off from the exact one by less than
// a dozen units of rounding (2^-24) of the sum of its terms' sizes, and so is the group's;
// that sum is at most |d| + |normal| . far for every member. A group is settled only when it
// clears a plane by 32 units of that, which no rounding crosses.
constexpr float rounding_margin = 1.0f / (1 << 19);

[[gnu::always_inline]] inline void classify_groups(const PlaneRows& p,
                                                   const GroupedBoxes::Groups& g, std::size_t begin,
                                                   std::size_t end, std::uint8_t* __restrict side) {
    const float* __restrict lx = g.min_x.data();
    const float* __restrict ly = g.min_y.data();
    const float* __restrict lz = g.min_z.data();
    const float* __restrict hx = g.max_x.data();
    const float* __restrict hy = g.max_y.data();
    const float* __restrict hz = g.max_z.data();
    const float* __restrict fx = g.far_x.data();
    const float* __restrict fy = g.far_y.data();
    const float* __restrict fz = g.far_z.data();
    // Far below any margin yet above what underflow can lose.
    const float floor = std::numeric_limits<float>::min();
    for (std::size_t k = begin; k < end; ++k) {
        int outside = fx[k] < 0.0f ? 1 : 0;  // no member has a box
        int inside = 1;
        for (int i = 0; i < 6; ++i) {
            // The values at the box's corners furthest along the normal and against it.
            const float x0 = p.px[i] * lx[k], x1 = p.px[i] * hx[k];
            const float y0 = p.py[i] * ly[k], y1 = p.py[i] * hy[k];
            const float z0 = p.pz[i] * lz[k], z1 = p.pz[i] * hz[k];
            const float best = p.pw[i] + std::max(x0, x1) + std::max(y0, y1) + std::max(z0, z1);
            const float worst = p.pw[i] + std::min(x0, x1) + std::min(y0, y1) + std::min(z0, z1);
            const float margin = rounding_margin * (std::abs(p.pw[i]) + p.ax[i] * fx[k] +
                                                    p.ay[i] * fy[k] + p.az[i] * fz[k]) +
                                 floor;
            outside |= best < -margin ? 1 : 0;
            inside &= worst > margin ? 1 : 0;
        }
        side[k - begin] = static_cast<std::uint8_t>(outside != 0  ? group_outside
                                                    : inside != 0 ? group_inside
                                                                  : group_crossing);
    }
}

CONEDRIVE_WIDE_PASS
std::size_t grouped_pass(const std::array<glm::vec4, 6>& planes, const GroupedBoxes::Groups& g,
                         std::size_t n, const float* __restrict cx, const float* __restrict cy,
                         const float* __restrict cz, const float* __restrict ex,
                         const float* __restrict ey, const float* __restrict ez,
                         std::uint8_t* __restrict out) {
    constexpr std::size_t size = GroupedBoxes::group_size;
    const PlaneRows p(planes);
    const std::size_t groups = std::min(g.size(), (n + size - 1) / size);
    constexpr std::size_t chunk = 64;
    std::uint8_t side[chunk];
    std::size_t seen = 0;
    for (std::size_t first = 0; first < groups; first += chunk) {
        const std::size_t last = std::min(first + chunk, groups);
        classify_groups(p, g, first, last, side);
        for (std::size_t k = first; k < last; ++k) {
            const std::size_t b = k * size, count = std::min(size, n - b);
            switch (side[k - first]) {
                case group_outside:
                    std::memset(out + b, 0, count);
                    break;
                case group_inside:
                    for (std::size_t j = b; j < b + count; ++j) {
                        const int has_box = ex[j] >= 0.0f ? 1 : 0;
                        out[j] = static_cast<std::uint8_t>(has_box);
                        seen += static_cast<std::size_t>(has_box);
                    }
                    break;
                default:
                    seen += test_boxes(p, count, cx + b, cy + b, cz + b, ex + b, ey + b, ez + b,
                                       out + b);
            }
        }
    }
    return seen;
}

}  // namespace

std::size_t CameraFrustum::Boxes::size() const {
    return std::min({center_x.size(), center_y.size(), center_z.size(), half_x.size(),
                     half_y.size(), half_z.size()});
}

CameraFrustum CameraFrustum::from_matrix(const glm::mat4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    CameraFrustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool CameraFrustum::sees_point(const glm::vec3& q) const {
    for (const glm::vec4& p : planes) {
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0.0f) return false;
    }
    return true;
}

std::size_t CameraFrustum::sees_boxes(const Boxes& boxes, std::span<std::uint8_t> in_view) const {
    const std::size_t n = std::min(boxes.size(), in_view.size());
    return box_pass(planes, n, boxes.center_x.data(), boxes.center_y.data(), boxes.center_z.data(),
                    boxes.half_x.data(), boxes.half_y.data(), boxes.half_z.data(), in_view.data());
}

std::size_t CameraFrustum::sees_grouped_boxes(const GroupedBoxes& grouped,
                                              std::span<std::uint8_t> in_view) const {
    const Boxes boxes = grouped.boxes();
    const std::size_t n = std::min(boxes.size(), in_view.size());
    return grouped_pass(planes, grouped.groups(), n, boxes.center_x.data(), boxes.center_y.data(),
                        boxes.center_z.data(), boxes.half_x.data(), boxes.half_y.data(),
                        boxes.half_z.data(), in_view.data());
}

}  // namespace engine
