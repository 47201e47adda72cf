#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include <glm/glm.hpp>

// Signed distances to the shapes icons are drawn from, in a square from -1 to 1 with y up:
// negative inside, positive outside, so edges come out smooth at any size.
namespace engine::sdf {

float circle(glm::vec2 p, glm::vec2 center, float radius);
float box(glm::vec2 p, glm::vec2 center, glm::vec2 half_size, float corner = 0.0f);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half_width);
// Any simple polygon, either winding.
float polygon(glm::vec2 p, const glm::vec2* points, std::size_t count);
inline float polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
    return polygon(p, points.begin(), points.size());
}
// A ring of width 2 * half_width between the angles (degrees, 0 = +x, counter-clockwise).
float arc(glm::vec2 p, glm::vec2 center, float radius, float half_width, float from_deg,
          float to_deg);
// A five-pointed star with its top point up.
float star(glm::vec2 p, glm::vec2 center, float outer, float inner);

inline float unite(float a, float b) {
    return a < b ? a : b;
}
inline float subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float intersect(float a, float b) {
    return a > b ? a : b;
}
inline float outline(float d, float half_width) {
    return (d < 0.0f ? -d : d) - half_width;
}

glm::vec2 rotate(glm::vec2 p, float degrees);

// How much of a pixel `px` wide a distance `d` from an edge covers, for smooth edges.
inline float coverage(float d, float px) {
    return std::clamp(0.5f - d / px, 0.0f, 1.0f);
}

}  // namespace engine::sdf
