#include "platform/render/camera_frustum.hpp"

#include <algorithm>

// The pass over many boxes is built twice on x86-64, with and without AVX2, and the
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
CONEDRIVE_WIDE_PASS
std::size_t box_pass(const std::array<glm::vec4, 6>& planes, std::size_t n,
                     const float* __restrict cx, const float* __restrict cy,
                     const float* __restrict cz, const float* __restrict ex,
                     const float* __restrict ey, const float* __restrict ez,
                     std::uint8_t* __restrict out) {
    float px[6], py[6], pz[6], pw[6], ax[6], ay[6], az[6];
    for (int i = 0; i < 6; ++i) {
        px[i] = planes[i].x, py[i] = planes[i].y, pz[i] = planes[i].z, pw[i] = planes[i].w;
        ax[i] = std::abs(px[i]), ay[i] = std::abs(py[i]), az[i] = std::abs(pz[i]);
    }
    std::size_t seen = 0;
    for (std::size_t j = 0; j < n; ++j) {
        int inside = ex[j] >= 0.0f ? 1 : 0;
        for (int i = 0; i < 6; ++i) {
            const float d = px[i] * cx[j] + py[i] * cy[j] + pz[i] * cz[j] + pw[i] + ax[i] * ex[j] +
                            ay[i] * ey[j] + az[i] * ez[j];
            inside &= d >= 0.0f;
        }
        out[j] = static_cast<std::uint8_t>(inside);
        seen += static_cast<std::size_t>(inside);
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

}  // namespace engine
