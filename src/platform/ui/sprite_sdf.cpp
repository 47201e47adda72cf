/*
 * Computes signed distances from a point to basic shapes, with no state beyond the star's cached
 * corners. Callers combine the results with the inline helpers in the header, and star is itself a
 * polygon. Rotating the point by an angle turns the shape the opposite way.
 */
#include "platform/ui/sprite_sdf.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::sdf {

float circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

float box(glm::vec2 p, glm::vec2 center, glm::vec2 half_size, float corner) {
    // q measures from a box shrunk by the corner radius, which is added back at the end to round
    // the corners. For half size 1, corner 0.2 and a point 1.5 to the right, q.x is 0.7 and the
    // result 0.5.
    const glm::vec2 q = glm::abs(p - center) - (half_size - glm::vec2(corner));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half_width) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping gives round ends; a zero-length segment becomes a circle.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - half_width;
}

float polygon(glm::vec2 p, const glm::vec2* v, std::size_t n) {
    // Distance to the nearest edge, signed by the crossing count.
    if (n < 3) return 1e9f;
    // Distances stay squared through the loop, so only one root is taken.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float len2 = glm::dot(e, e);
        const glm::vec2 b =
            w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a level ray from p flips the sign. The half-open y tests count a
        // shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float arc(glm::vec2 p, glm::vec2 center, float radius, float half_width, float from_deg,
          float to_deg) {
    const glm::vec2 q = p - center;
    float a = glm::degrees(std::atan2(q.y, q.x));
    auto wrap = [](float x) {
        x = std::fmod(x, 360.0f);
        return x < 0.0f ? x + 360.0f : x;
    };
    const float span = wrap(to_deg - from_deg);
    // Wrapping both sides lets an arc pass 180 degrees: for 150 to 210, a point at -170 wraps to
    // 40, within the span of 60.
    if (wrap(a - from_deg) <= span) return std::abs(glm::length(q) - radius) - half_width;
    // Outside the angles: distance to the nearer rounded end.
    auto end_at = [&](float deg) {
        const float r = glm::radians(deg);
        return center + radius * glm::vec2(std::cos(r), std::sin(r));
    };
    return std::min(glm::length(p - end_at(from_deg)), glm::length(p - end_at(to_deg))) -
           half_width;
}

float star(glm::vec2 p, glm::vec2 center, float outer, float inner) {
    // The unit star's corners, worked out once.
    static const std::array<glm::vec2, 10> unit = [] {
        std::array<glm::vec2, 10> u{};
        for (int i = 0; i < 10; ++i) {
            // Corners start at 90 degrees and step by 36, even ones outer and odd ones inner.
            const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
            u[static_cast<std::size_t>(i)] = glm::vec2(std::cos(a), std::sin(a));
        }
        return u;
    }();
    std::array<glm::vec2, 10> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = center + (i % 2 == 0 ? outer : inner) * unit[i];
    return polygon(p, v.data(), v.size());
}

glm::vec2 rotate(glm::vec2 p, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace engine::sdf
