/*
 * Checks easing curves against a table of expected values and checks how the vector form relates
 * to the scalar one. Each table row feeds two parameterised tests: one compares Change with the
 * row, the other compares ChangeVector with Change component by component. Two plain tests keep
 * the table in step with the enum and pin down what becomes of not-a-number results. The start,
 * change and duration used against the table must stay those it was worked out for.
 */
#include "presentation/tween/equations.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The values are eased positions, not fractions of the way: EaseInQuad at d/4 is 2 + 10 * 0.25 *
// 0.25 = 2.625.
struct CurveRow {
    Ease ease;
    std::array<float, 5> at;  // at t = 0, d/4, d/2, 3d/4 and d
};

// From b = 2 by c = 10 over d = 2 s, worked out in double precision from Penner's
// published equations, with the Expo offsets of the original release.
constexpr CurveRow curve_rows[] = {
    {Ease::Linear, {2.000000f, 4.500000f, 7.000000f, 9.500000f, 12.000000f}},
    {Ease::EaseInQuad, {2.000000f, 2.625000f, 4.500000f, 7.625000f, 12.000000f}},
    {Ease::EaseOutQuad, {2.000000f, 6.375000f, 9.500000f, 11.375000f, 12.000000f}},
    {Ease::EaseInOutQuad, {2.000000f, 3.250000f, 7.000000f, 10.750000f, 12.000000f}},
    {Ease::EaseOutInQuad, {2.000000f, 5.750000f, 7.000000f, 8.250000f, 12.000000f}},
    {Ease::EaseInCubic, {2.000000f, 2.156250f, 3.250000f, 6.218750f, 12.000000f}},
    {Ease::EaseOutCubic, {2.000000f, 7.781250f, 10.750000f, 11.843750f, 12.000000f}},
    {Ease::EaseInOutCubic, {2.000000f, 2.625000f, 7.000000f, 11.375000f, 12.000000f}},
    {Ease::EaseOutInCubic, {2.000000f, 6.375000f, 7.000000f, 7.625000f, 12.000000f}},
    {Ease::EaseInQuart, {2.000000f, 2.039062f, 2.625000f, 5.164062f, 12.000000f}},
    {Ease::EaseOutQuart, {2.000000f, 8.835938f, 11.375000f, 11.960938f, 12.000000f}},
    {Ease::EaseInOutQuart, {2.000000f, 2.312500f, 7.000000f, 11.687500f, 12.000000f}},
    {Ease::EaseOutInQuart, {2.000000f, 6.687500f, 7.000000f, 7.312500f, 12.000000f}},
    {Ease::EaseInQuint, {2.000000f, 2.009766f, 2.312500f, 4.373047f, 12.000000f}},
    {Ease::EaseOutQuint, {2.000000f, 9.626953f, 11.687500f, 11.990234f, 12.000000f}},
    {Ease::EaseInOutQuint, {2.000000f, 2.156250f, 7.000000f, 11.843750f, 12.000000f}},
    {Ease::EaseOutInQuint, {2.000000f, 6.843750f, 7.000000f, 7.156250f, 12.000000f}},
    {Ease::EaseInSine, {2.000000f, 2.761205f, 4.928932f, 8.173166f, 12.000000f}},
    {Ease::EaseOutSine, {2.000000f, 5.826834f, 9.071068f, 11.238795f, 12.000000f}},
    {Ease::EaseInOutSine, {2.000000f, 3.464466f, 7.000000f, 10.535534f, 12.000000f}},
    {Ease::EaseOutInSine, {2.000000f, 5.535534f, 7.000000f, 8.464466f, 12.000000f}},
    {Ease::EaseInExpo, {2.000000f, 2.045243f, 2.302500f, 3.757767f, 11.990000f}},
    {Ease::EaseOutExpo, {2.000000f, 10.240465f, 11.697187f, 11.954702f, 12.000000f}},
    {Ease::EaseInOutExpo, {2.000000f, 2.151250f, 7.002500f, 11.848672f, 12.000000f}},
    {Ease::EaseOutInExpo, {2.000000f, 6.848594f, 7.000000f, 7.151250f, 11.995000f}},
    {Ease::EaseInCirc, {2.000000f, 2.317542f, 3.339746f, 5.385622f, 12.000000f}},
    {Ease::EaseOutCirc, {2.000000f, 8.614378f, 10.660254f, 11.682458f, 12.000000f}},
    {Ease::EaseInOutCirc, {2.000000f, 2.669873f, 7.000000f, 11.330127f, 12.000000f}},
    {Ease::EaseOutInCirc, {2.000000f, 6.330127f, 7.000000f, 7.669873f, 12.000000f}},
    {Ease::EaseInElastic, {2.000000f, 1.944757f, 1.843750f, 2.883883f, 12.000000f}},
    {Ease::EaseOutElastic, {2.000000f, 11.116117f, 12.156250f, 12.055243f, 12.000000f}},
    {Ease::EaseInOutElastic, {2.000000f, 2.119694f, 7.000000f, 11.880306f, 12.000000f}},
    {Ease::EaseOutInElastic, {2.000000f, 7.078125f, 7.000000f, 6.921875f, 12.000000f}},
    {Ease::EaseInBack, {2.000000f, 1.358634f, 1.123025f, 3.825903f, 12.000000f}},
    {Ease::EaseOutBack, {2.000000f, 10.174097f, 12.876975f, 12.641366f, 12.000000f}},
    {Ease::EaseInOutBack, {2.000000f, 1.003182f, 7.000000f, 12.996818f, 12.000000f}},
    {Ease::EaseOutInBack, {2.000000f, 7.438487f, 7.000000f, 6.561513f, 12.000000f}},
    {Ease::EaseInBounce, {2.000000f, 2.273438f, 4.343750f, 7.273438f, 12.000000f}},
    {Ease::EaseOutBounce, {2.000000f, 6.726562f, 9.656250f, 11.726562f, 12.000000f}},
    {Ease::EaseInOutBounce, {2.000000f, 3.171875f, 7.000000f, 10.828125f, 12.000000f}},
    {Ease::EaseOutInBounce, {2.000000f, 5.828125f, 7.000000f, 8.171875f, 12.000000f}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurveRow; without it a failing row is printed as raw bytes.
void PrintTo(const CurveRow& row, std::ostream* out) {
    *out << "ease " << static_cast<int>(row.ease);
}

class EquationsCurve : public ::testing::TestWithParam<CurveRow> {};

TEST_P(EquationsCurve, MatchesThePublishedValuesAtFivePoints) {
    const CurveRow& row = GetParam();
    constexpr float d = 2.0f;
    for (int i = 0; i < 5; ++i) {
        // Gives 0, 0.5, 1, 1.5 and 2, all exact in float, so the last sample falls on t == d and
        // not just short of it.
        const float t = d * static_cast<float>(i) / 4.0f;
        // The table is rounded to six decimals and the arguments are single precision, so the
        // match is within a tolerance, not exact.
        EXPECT_NEAR(Equations::Change(t, 2.0f, 10.0f, d, row.ease), row.at[i], 2e-4f)
            << "ease " << static_cast<int>(row.ease) << " at t = " << t;
    }
}

TEST_P(EquationsCurve, VectorFormEasesEachComponentAlone) {
    const CurveRow& row = GetParam();
    const glm::vec3 b(2.0f, -1.0f, 5.0f);
    const glm::vec3 c(10.0f, 4.0f, -3.0f);
    // The time is 0.375 of the way, between the table's sample points. The components differ in
    // start, size and direction of change, so a mix-up between them shows.
    const glm::vec3 v = Equations::ChangeVector(0.75f, b, c, 2.0f, row.ease);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[i], Equations::Change(0.75f, b[i], c[i], 2.0f, row.ease));
    }
}

// The suffix is the row's position in the table, which the order test below ties to the enum
// value, so a failing test's name gives the curve's number.
INSTANTIATE_TEST_SUITE_P(AllCurves, EquationsCurve, ::testing::ValuesIn(curve_rows),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Equations, TheTableCoversEveryCurveInItsStoredOrder) {
    // This has to be an ASSERT: with fewer rows than ease_count the loop below would read past the
    // end of the table.
    ASSERT_EQ(std::size(curve_rows), static_cast<std::size_t>(ease_count));
    for (int i = 0; i < ease_count; ++i) EXPECT_EQ(static_cast<int>(curve_rows[i].ease), i);
    // Linear is 0 and nine families of four fill 1 to 36, so EaseInBounce is 37 and EaseOutBounce
    // 38. The loop alone would still pass if the enum and the table were reordered together.
    EXPECT_EQ(static_cast<int>(Ease::EaseOutBounce), 38);
}

TEST(Equations, NotANumberComponentsBecomeZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With no duration, the linear form c * t / d + b comes to 0 / 0. The expected result is zero
    // in each component, not the start value b.
    const glm::vec3 zero_length =
        Equations::ChangeVector(0.0f, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, Ease::Linear);
    EXPECT_EQ(zero_length, glm::vec3(0.0f));

    // Only y starts as not-a-number, so only y may be replaced. Halfway through, the others gain 2
    // * 0.5 * 0.5 = 0.5, giving 1.5 and 3.5.
    const glm::vec3 one_bad = Equations::ChangeVector(1.0f, {1.0f, nan, 3.0f}, {2.0f, 2.0f, 2.0f},
                                                      2.0f, Ease::EaseInQuad);
    EXPECT_FLOAT_EQ(one_bad.x, 1.5f);
    EXPECT_EQ(one_bad.y, 0.0f);
    EXPECT_FLOAT_EQ(one_bad.z, 3.5f);
    // The scalar form hands not-a-number back unchanged; the replacement by zero belongs to
    // ChangeVector alone.
    EXPECT_TRUE(std::isnan(Equations::Change(1.0f, nan, 2.0f, 2.0f, Ease::EaseInQuad)));
}

}  // namespace
