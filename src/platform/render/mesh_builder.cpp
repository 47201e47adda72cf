/*
 * Appends quads, boxes and frustums to a mesh as indexed triangles, each vertex carrying the
 * style's colour and paint. Boxes are made of quads, while frustums build their own side and caps.
 * All share one winding: the cross product of a triangle's edges, in index order, points against
 * its outward normal, and new shapes have to follow it to face the same way.
 */
#include "platform/render/mesh_builder.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::mesh_builder {

// Corners go around the quad, and both triangles share the diagonal from a to c. The uv runs from
// uv0 at a to uv1 at c, with b at (uv1.x, uv0.y).
void add_quad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec3& normal, const Style& s, glm::vec2 uv0,
              glm::vec2 uv1) {
    const auto i0 = m.add_vertex({a, normal, {uv0.x, uv0.y}, s.color, s.paint});
    const auto i1 = m.add_vertex({b, normal, {uv1.x, uv0.y}, s.color, s.paint});
    const auto i2 = m.add_vertex({c, normal, {uv1.x, uv1.y}, s.color, s.paint});
    const auto i3 = m.add_vertex({d, normal, {uv0.x, uv1.y}, s.color, s.paint});
    m.add_triangle(i0, i1, i2);
    m.add_triangle(i0, i2, i3);
}

void add_quad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const Style& s) {
    // The minus sign fits the winding used here. Only a, b and c set the normal, so they must not
    // lie on one line, where the cross product is zero and cannot be normalised; d is expected in
    // their plane.
    add_quad(m, a, b, c, d, -glm::normalize(glm::cross(b - a, c - a)), s);
}

// Each face has its own four vertices, 24 in all, because corners shared between faces could not
// hold a flat normal for each. Sizes are expected to be positive: a negative one swaps lo and hi
// and turns normals inwards.
void add_box(Mesh& m, const glm::vec3& center, const glm::vec3& size, const Style& s) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lo = center - h;
    const glm::vec3 hi = center + h;
    // +X
    add_quad(m, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z},
             {1, 0, 0}, s);
    // -X
    add_quad(m, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z},
             {-1, 0, 0}, s);
    // +Y
    add_quad(m, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},
             {0, 1, 0}, s);
    // -Y
    add_quad(m, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z},
             {0, -1, 0}, s);
    // +Z
    add_quad(m, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z},
             {0, 0, 1}, s);
    // -Z
    add_quad(m, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
             {0, 0, -1}, s);
}

void add_frustum(Mesh& m, float y0, float r0, float y1, float r1, int segments, const Style& s,
                 bool bottom_cap, bool top_cap) {
    // The normal's rise for an outward step of 1: radii 2 and 1 over a height of 2 give 0.5, and
    // (1, 0.5) is perpendicular to the side's (-1, 2). y1 must be above y0: equal heights divide
    // by zero, and a lower y1 reverses the side's winding.
    const float slope = (r0 - r1) / (y1 - y0);
    const auto ring_start = static_cast<std::uint32_t>(m.vertices().size());
    // One step more than there are segments: the last pair repeats the first position with u = 1,
    // so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float ca = std::cos(a);
        const float sa = std::sin(a);
        const glm::vec3 n = glm::normalize(glm::vec3(ca, slope, sa));
        const float u = static_cast<float>(i) / segments;
        m.add_vertex({{r0 * ca, y0, r0 * sa}, n, {u, 0.0f}, s.color, s.paint});
        m.add_vertex({{r1 * ca, y1, r1 * sa}, n, {u, 1.0f}, s.color, s.paint});
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom and top vertices alternate, so segment i starts at 2 * i and its neighbour's pair
        // follows directly.
        const std::uint32_t b0 = ring_start + 2 * i;
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        m.add_triangle(b0, t1, t0);
        m.add_triangle(b0, b1, t1);
    }
    auto cap = [&](float y, float r, float ny) {
        // A cone's tip has no area to cap.
        if (r <= 0.0f) return;
        const glm::vec3 n(0.0f, ny, 0.0f);
        const auto c = m.add_vertex({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}, s.color, s.paint});
        // Read after the centre is added, so it is the index of the first rim vertex. The rim is
        // not shared with the side, whose normals differ.
        const auto first = static_cast<std::uint32_t>(m.vertices().size());
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
            m.add_vertex({{r * std::cos(a), y, r * std::sin(a)},
                          n,
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                          s.color,
                          s.paint});
        }
        for (int i = 0; i < segments; ++i) {
            // Seen from outside, the bottom runs round the other way, so its last two indices are
            // swapped.
            if (ny > 0.0f) {
                m.add_triangle(c, first + i, first + i + 1);
            } else {
                m.add_triangle(c, first + i + 1, first + i);
            }
        }
    };
    if (bottom_cap) cap(y0, r0, -1.0f);
    if (top_cap) cap(y1, r1, 1.0f);
}

}  // namespace engine::mesh_builder
