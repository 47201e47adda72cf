/*
 * Turns elapsed time into an eased value that starts from b and moves by c. Equations::Change
 * splits the enum value into a family row and a variant and calls that curve, with the linear one
 * as fallback. OutIn has no functions of its own: it is put together from a family's Out and In.
 * ChangeVector runs Change once per component. The curves share one signature, which lets the
 * table hold them as plain pointers; they keep no state and do not clamp t, so callers keep it
 * within 0 to d.
 */
#include "presentation/tween/equations.hpp"

#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float back_overshoot = 1.70158f;

float linear(float t, float b, float c, float d) {
    return c * t / d + b;
}

float in_quad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float out_quad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}
float in_out_quad(float t, float b, float c, float d) {
    // Dividing by half the duration makes t run from 0 to 2, with 1 as the midpoint. The halves
    // meet there at b + c / 2: the second branch, with t shifted to 0, gives -c / 2 * -1. The
    // other InOut polynomials split the same way.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float in_cubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float out_cubic(float t, float b, float c, float d) {
    // Shifted to -1..0, the cube rises steeply and flattens towards the end: halfway, t is -0.5
    // and the result is b + 0.875c.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float in_out_cubic(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float in_quart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float out_quart(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of the shifted t, so this negates c and subtracts 1 where the
    // cubic and quintic add 1. At t = d it gives -c * (0 - 1) = c.
    return -c * (t * t * t * t - 1.0f) + b;
}
float in_out_quart(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float in_quint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float out_quint(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float in_out_quint(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float in_sine(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (pi / 2.0f)) + c + b;
}
float out_sine(float t, float b, float c, float d) {
    return c * std::sin(t / d * (pi / 2.0f)) + b;
}
float in_out_sine(float t, float b, float c, float d) {
    return -c / 2.0f * (std::cos(pi * t / d) - 1.0f) + b;
}

float in_expo(float t, float b, float c, float d) {
    // The power is still 1/1024 at the start, so b is returned directly. Subtracting c * 0.001
    // nearly cancels that remnant just after the start, and makes the value at t = d come to b +
    // 0.999c.
    if (t == 0.0f) return b;
    return c * std::exp2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}
float out_expo(float t, float b, float c, float d) {
    if (t == d) return b + c;
    // The factor 1.001 makes up for the 1/1024 the power leaves at the end: 1.001 * (1 - 1/1024)
    // is about 1.00002, so the exact return at t == d hardly moves the value.
    return c * 1.001f * (1.0f - std::exp2(-10.0f * t / d)) + b;
}
float in_out_expo(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * std::exp2(10.0f * (u - 1.0f)) + b - c * 0.0005f;
    return c / 2.0f * 1.0005f * (2.0f - std::exp2(-10.0f * (u - 1.0f))) + b;
}

float in_circ(float t, float b, float c, float d) {
    t /= d;
    // Once t passes d, 1 - t * t is negative and the square root yields NaN.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float out_circ(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float in_out_circ(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float in_elastic(float t, float b, float c, float d) {
    // Tested before the division, so a start at t = 0 returns b even when d is 0.
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    // A quarter of the period p. It puts the sine at -1 when the shifted t is 0, so the minus sign
    // below lands the curve on b + c.
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::exp2(10.0f * t) * std::sin((t * d - s) * (2.0f * pi) / p)) + b;
}
float out_elastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    return c * std::exp2(-10.0f * t) * std::sin((t * d - s) * (2.0f * pi) / p) + c + b;
}
float in_out_elastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    const float p = d * 0.45f;
    const float s = p / 4.0f;
    // Now -1..1, with the midpoint at 0. The wave is -1 there, and both branches give b + c / 2.
    t -= 1.0f;
    const float wave = std::sin((t * d - s) * (2.0f * pi) / p);
    if (t < 0.0f) return -0.5f * (c * std::exp2(10.0f * t) * wave) + b;
    return c * std::exp2(-10.0f * t) * wave * 0.5f + c + b;
}

float in_back(float t, float b, float c, float d) {
    const float s = back_overshoot;
    t /= d;
    // Negative while t is below s / (s + 1), about 0.63, so the value first backs away from b, by
    // about a tenth of c at its furthest, near t = 0.42.
    return c * t * t * ((s + 1.0f) * t - s) + b;
}
float out_back(float t, float b, float c, float d) {
    const float s = back_overshoot;
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}
float in_out_back(float t, float b, float c, float d) {
    // Each half covers only c / 2, so a larger s is needed to keep the overshoot at about a tenth
    // of the full c.
    const float s = back_overshoot * 1.525f;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

float out_bounce(float t, float b, float c, float d) {
    t /= d;
    // Four parabolas of one steepness, where 7.5625 is 2.75 squared, so this one reaches c at t =
    // 1 / 2.75. Each later one is centred on its own interval and lifted to touch c at both edges:
    // the second has its low point at 0.75c and returns to 0.25c + 0.75c at t = 2 / 2.75.
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float in_bounce(float t, float b, float c, float d) {
    // Out played backwards in time and upside down. It is asked for the change alone, with a start
    // of 0, so that b is added once and not subtracted.
    return c - out_bounce(d - t, 0.0f, c, d) + b;
}
float in_out_bounce(float t, float b, float c, float d) {
    if (t < d / 2.0f) return in_bounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return out_bounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

using Curve = float (*)(float, float, float, float);

// The table fills these by position, so the order in, out, in_out matters.
struct Family {
    Curve in, out, in_out;
};

// Out over the first half of the change, then In over the second.
float out_in(const Family& f, float t, float b, float c, float d) {
    // Each half runs at double speed over half the change. For Quad at t = d / 4, Out at its
    // midpoint gives 0.75 of c / 2, or b + 0.375c.
    if (t < d / 2.0f) return f.out(t * 2.0f, b, c / 2.0f, d);
    return f.in(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

// Rows follow the family order of Ease, since Change finds them by division alone. A new family
// needs its row here, its four enum values and a larger ease_count together.
constexpr Family families[] = {
    {in_quad, out_quad, in_out_quad},    {in_cubic, out_cubic, in_out_cubic},
    {in_quart, out_quart, in_out_quart}, {in_quint, out_quint, in_out_quint},
    {in_sine, out_sine, in_out_sine},    {in_expo, out_expo, in_out_expo},
    {in_circ, out_circ, in_out_circ},    {in_elastic, out_elastic, in_out_elastic},
    {in_back, out_back, in_out_back},    {in_bounce, out_bounce, in_out_bounce},
};

}  // namespace

float Equations::Change(float t, float b, float c, float d, Ease ease) {
    // Linear becomes -1, and the rest count from 0 in fours: EaseOutInCubic is 8, so index 7 gives
    // row 1 and variant 3, which is out_in.
    const int index = static_cast<int>(ease) - 1;
    // Also catches numbers outside the enum, which would otherwise read past the table.
    if (index < 0 || index >= ease_count - 1) return linear(t, b, c, d);
    const Family& f = families[index / 4];
    switch (index % 4) {
        case 0:
            return f.in(t, b, c, d);
        case 1:
            return f.out(t, b, c, d);
        case 2:
            return f.in_out(t, b, c, d);
        default:
            return out_in(f, t, b, c, d);
    }
}

glm::vec3 Equations::ChangeVector(float t, const glm::vec3& b, const glm::vec3& c, float d,
                                  Ease ease) {
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        const float x = Change(t, b[i], c[i], d, ease);
        // With t and d both 0 the linear curve computes 0 / 0 and lands here, while Expo Out
        // returns b + c before dividing. Change itself hands the NaN on to its caller.
        v[i] = std::isnan(x) ? 0.0f : x;
    }
    return v;
}
