#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>

#include <glm/glm.hpp>

#include "platform/ui/image.hpp"

namespace engine {

// The part of an image a fill shows, as a fan of points in the image's unit square (0..1,
// y up): triangles (p0, p[i], p[i+1]). Horizontal fills grow from the left, vertical ones
// from the bottom, radial ones clockwise from the top around the centre. No fill, or an
// amount of 1, is the whole square; an amount of 0 shows nothing (an empty fan).
// Held by value, so painting a fill every frame allocates nothing.
class UiFan {
public:
    static constexpr std::size_t capacity = 8;  // a radial fill: centre, top, 4 corners, end

    UiFan() = default;
    UiFan(std::initializer_list<glm::vec2> points) {
        for (const glm::vec2& p : points) push_back(p);
    }
    void push_back(glm::vec2 p) { points_[count_++] = p; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const glm::vec2& operator[](std::size_t i) const { return points_[i]; }
    const glm::vec2& back() const { return points_[count_ - 1]; }
    const glm::vec2* begin() const { return points_.data(); }
    const glm::vec2* end() const { return points_.data() + count_; }

private:
    std::array<glm::vec2, capacity> points_{};
    std::size_t count_ = 0;
};

class UiFill {
public:
    static UiFan fan(FillMethod method, float amount);
    // The area a fan covers, in unit-square units.
    static float area(const UiFan& fan);
};

}  // namespace engine
