#pragma once
#include <glm/glm.hpp>

// The tween curves, numbered as scenes store them: 0 is Linear, then for each family four
// variants (In, Out, InOut, OutIn), so value = 1 + 4 * family + variant.
enum class Ease : int {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseOutInQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseOutInCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseOutInQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseOutInQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseOutInSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseOutInExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseOutInCirc,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce,
};

inline constexpr int ease_count = 41;

// Robert Penner's easing equations f(t, b, c, d): t seconds into a motion of d seconds from
// b by the change c. The Expo family keeps the small offsets of the original release, so
// its ends sit a thousandth past the plain curve's.
class Equations {
public:
    static float Change(float t, float b, float c, float d, Ease ease);
    // Each component eased on its own; one that comes out not-a-number becomes 0, so a
    // zero-length tween cannot poison a transform.
    static glm::vec3 ChangeVector(float t, const glm::vec3& b, const glm::vec3& c, float d,
                                  Ease ease);
};
