#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

namespace test_support {

// The first triangle of `m` wound against its vertices' normals, if any. Back faces are
// culled, so such a triangle is a hole in the drawing; in this left-handed world a front
// face's cross product points inwards.
inline std::optional<std::size_t> wrongly_wound_triangle(const engine::Mesh& m) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    for (std::size_t t = 0; t < m.triangle_count(); ++t) {
        const glm::vec3 a = v.at(i[3 * t]).position, b = v.at(i[3 * t + 1]).position,
                        c = v.at(i[3 * t + 2]).position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;
        const glm::vec3 n = v[i[3 * t]].normal + v[i[3 * t + 1]].normal + v[i[3 * t + 2]].normal;
        if (glm::dot(face, n) >= 0.0f) return t;
    }
    return std::nullopt;
}

}  // namespace test_support
