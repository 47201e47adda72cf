#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera_frustum.hpp"

namespace engine {

// Boxes kept coordinate by coordinate, as CameraFrustum::Boxes, in groups of `group_size`
// consecutive entries, each group with a box holding every member that has one, so that a
// view-volume pass can settle a whole group at once. Entries near one another in the world
// should be near one another here, or the groups' boxes grow large.
//
// A member's new box grows its group's box and never shrinks it, which keeps a group's box
// around every member at the price of a looser group.
class GroupedBoxes {
public:
    static constexpr std::size_t group_size = 32;

    // Each group's box as its lowest and highest corners, and how far from the origin the box
    // reaches along each axis (negative for a group with no box at all). A group whose box
    // holds a number that is not a number has NaN everywhere.
    struct Groups {
        std::span<const float> min_x, min_y, min_z;
        std::span<const float> max_x, max_y, max_z;
        std::span<const float> far_x, far_y, far_z;
        std::size_t size() const { return min_x.size(); }
    };

    // `count` entries, none with a box.
    void assign(std::size_t count);
    std::size_t size() const { return cx_.size(); }
    // A negative half size along x stands for no box, as in CameraFrustum::sees_boxes.
    void set(std::size_t i, const glm::vec3& center, const glm::vec3& half_size);
    float half_x(std::size_t i) const { return hx_[i]; }

    CameraFrustum::Boxes boxes() const { return {cx_, cy_, cz_, hx_, hy_, hz_}; }
    Groups groups() const;

private:
    std::vector<float> cx_, cy_, cz_, hx_, hy_, hz_;
    std::array<std::vector<float>, 3> min_, max_, far_;
};

}  // namespace engine
