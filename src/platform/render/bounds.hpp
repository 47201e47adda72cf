#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box. An empty box has min above max, so growing it by any point works.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    void grow(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one after `m`, still axis-aligned in the new space.
    Bounds transformed(const glm::mat4& m) const;
};

}  // namespace engine
