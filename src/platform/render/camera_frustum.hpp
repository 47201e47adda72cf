#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

class GroupedBoxes;

// The six planes of a camera's view volume in world space (left, right, bottom, top, near,
// far), each as (normal, d) with the normal pointing inwards: a point p is on the inner
// side of a plane when dot(normal, p) + d >= 0.
//
// A world-space box is in view when it lies inside the volume or crosses it. A box near a
// corner of the volume but outside it may count as in view; a box in view is never missed.
struct CameraFrustum {
    std::array<glm::vec4, 6> planes{};

    // Many boxes, each coordinate in an array of its own (centres and half sizes), the
    // layout a renderer keeps its bounds in for a pass over all of them.
    struct Boxes {
        std::span<const float> center_x, center_y, center_z;
        std::span<const float> half_x, half_y, half_z;
        std::size_t size() const;
    };

    // The planes of a view-projection matrix whose clip depth runs from -w to w (OpenGL).
    static CameraFrustum from_matrix(const glm::mat4& view_projection);

    bool sees_box(const glm::vec3& min, const glm::vec3& max) const {
        return sees_box_centered((min + max) * 0.5f, (max - min) * 0.5f);
    }
    bool sees_box_centered(const glm::vec3& center, const glm::vec3& half_size) const;
    bool sees_point(const glm::vec3& p) const;
    // Writes 1 (in view) or 0 for each box to `in_view` (as many as both hold) and returns
    // how many are in view. A box with a negative half size along x stands for nothing and
    // is never in view.
    std::size_t sees_boxes(const Boxes& boxes, std::span<std::uint8_t> in_view) const;
    // The same for boxes kept in groups, with the same result for every box: a group wholly
    // outside one plane, or wholly inside all six, is settled without its members' boxes.
    std::size_t sees_grouped_boxes(const GroupedBoxes& boxes,
                                   std::span<std::uint8_t> in_view) const;
};

inline bool CameraFrustum::sees_box_centered(const glm::vec3& c, const glm::vec3& e) const {
    // Outside when even the corner furthest along a plane's normal is behind that plane.
    for (const glm::vec4& p : planes) {
        const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
