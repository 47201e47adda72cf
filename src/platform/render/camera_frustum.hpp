#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

// The six planes of a camera's view volume in world space (left, right, bottom, top, near,
// far), each as (normal, d) with the normal pointing inwards: a point p is on the inner
// side of a plane when dot(normal, p) + d >= 0.
struct CameraFrustum {
    std::array<glm::vec4, 6> planes{};

    // The planes of a view-projection matrix whose clip depth runs from -w to w (OpenGL).
    static CameraFrustum from_matrix(const glm::mat4& view_projection);

    // A world-space box is in view when it lies inside the volume or crosses it. Boxes
    // near a corner of the volume but outside it may count as in view; none in view is
    // ever missed.
    bool sees_box(const glm::vec3& min, const glm::vec3& max) const;
    bool sees_box_centered(const glm::vec3& center, const glm::vec3& half_size) const;
    bool sees_point(const glm::vec3& p) const;
};

}  // namespace engine
