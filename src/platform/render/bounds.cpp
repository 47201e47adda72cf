#include "platform/render/bounds.hpp"

#include <cmath>

namespace engine {

Bounds Bounds::transformed(const glm::mat4& m) const {
    if (empty()) return *this;
    // Arvo's method: each output axis is the centre moved plus the absolute extent spread.
    const glm::vec3 c = center();
    const glm::vec3 e = (max - min) * 0.5f;
    const glm::vec3 nc = glm::vec3(m * glm::vec4(c, 1.0f));
    glm::vec3 ne(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) ne[row] += std::abs(m[col][row]) * e[col];
    }
    Bounds out;
    out.min = nc - ne;
    out.max = nc + ne;
    return out;
}

}  // namespace engine
