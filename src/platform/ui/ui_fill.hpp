#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/image.hpp"

namespace engine {

// The part of an image a fill shows, as a fan of points in the image's unit square (0..1,
// y up): triangles (p0, p[i], p[i+1]). Horizontal fills grow from the left, vertical ones
// from the bottom, radial ones clockwise from the top around the centre. No fill, or an
// amount of 1, is the whole square; an amount of 0 shows nothing (an empty fan).
class UiFill {
public:
    static std::vector<glm::vec2> fan(FillMethod method, float amount);
    // The area a fan covers, in unit-square units.
    static float area(const std::vector<glm::vec2>& fan);
};

}  // namespace engine
