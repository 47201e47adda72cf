#include "platform/render/camera_frustum.hpp"

#include <cmath>

namespace engine {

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

bool CameraFrustum::sees_box_centered(const glm::vec3& c, const glm::vec3& e) const {
    // The box is outside when even its corner furthest along a plane's normal is behind it.
    bool inside = true;
    for (const glm::vec4& p : planes) {
        const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        inside &= distance + reach >= 0.0f;
    }
    return inside;
}

bool CameraFrustum::sees_box(const glm::vec3& min, const glm::vec3& max) const {
    return sees_box_centered((min + max) * 0.5f, (max - min) * 0.5f);
}

bool CameraFrustum::sees_point(const glm::vec3& q) const {
    for (const glm::vec4& p : planes) {
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
