#pragma once
#include <cmath>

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
    // The box around this one after the affine `m`, still axis-aligned in the new space.
    Bounds transformed(const glm::mat4& m) const {
        return transformed(glm::mat3(m), glm::vec3(m[3]));
    }
    // The same for the matrix of columns `basis` and translation `origin` (Transform::
    // world_basis). Inline, as the culling pass makes one for every mover every frame.
    Bounds transformed(const glm::mat3& basis, const glm::vec3& origin) const {
        if (empty()) return *this;
        // Arvo's method: each output axis is the centre moved plus the absolute extent spread.
        const glm::vec3 c = center();
        const glm::vec3 e = (max - min) * 0.5f;
        // Summed as glm's matrix times (c, 1) sums.
        const glm::vec3 nc = (basis[0] * c.x + basis[1] * c.y) + (basis[2] * c.z + origin);
        glm::vec3 ne(0.0f);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) ne[row] += std::abs(basis[col][row]) * e[col];
        }
        Bounds out;
        out.min = nc - ne;
        out.max = nc + ne;
        return out;
    }
};

}  // namespace engine
