/*
 * Turns a fill method and an amount into the fan of points to draw, and measures the area of such
 * a fan. fan() clamps the amount and settles the full and the empty case first, so its switch sees
 * amounts strictly between 0 and 1. Radial fills walk round the square's edge with edge_point().
 */
#include "platform/ui/ui_fill.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

const UiFan whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Where a ray from the centre at `angle` (clockwise from up) leaves the unit square.
glm::vec2 edge_point(float angle) {
    const glm::vec2 d(std::sin(angle), std::cos(angle));
    // Stretches the longer component to half a side: at 45 degrees d is about (0.71, 0.71), t is
    // 0.71 and the point is the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

}  // namespace

UiFan UiFill::fan(FillMethod method, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::none || a >= 1.0f) return whole;
    if (a <= 0.0f) return {};
    switch (method) {
        case FillMethod::horizontal:
            return {{0, 0}, {a, 0}, {a, 1}, {0, 1}};
        case FillMethod::vertical:
            return {{0, 0}, {1, 0}, {1, a}, {0, a}};
        case FillMethod::radial: {
            // Centre, the top middle, every corner passed, then the end point.
            UiFan out{{0.5f, 0.5f}, {0.5f, 1.0f}};
            const float end = a * glm::two_pi<float>();
            const float corners[4] = {glm::quarter_pi<float>(), 3.0f * glm::quarter_pi<float>(),
                                      5.0f * glm::quarter_pi<float>(),
                                      7.0f * glm::quarter_pi<float>()};
            for (float c : corners) {
                // An amount of 0.5 ends at 180 degrees, so it passes (1, 1) and (1, 0) and ends at
                // (0.5, 0). The strict comparison keeps an end right on a corner from being added
                // twice.
                if (c < end) out.push_back(edge_point(c));
            }
            out.push_back(edge_point(end));
            return out;
        }
        case FillMethod::none:
            break;
    }
    return whole;
}

float UiFill::area(const UiFan& fan) {
    float sum = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 u = fan[i] - fan[0];
        const glm::vec2 v = fan[i + 1] - fan[0];
        // Half the cross product is a triangle's area, and abs() makes the winding irrelevant.
        // Fans of fewer than three points sum to 0.
        sum += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return sum;
}

}  // namespace engine
