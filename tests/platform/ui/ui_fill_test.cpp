/*
 * Checks how a partly filled rectangle is cut: UiFill::fan turns a fill method and an amount into
 * the points of one polygon in the unit square, with y up, and UiFill::area measures it. The table
 * drives one test of area and bounds, which cannot tell a left half from a right half, so the
 * tests after it pin down where each method starts and which way it grows.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_fill.hpp"

namespace {

using engine::FillMethod;
using engine::UiFill;

struct FillCase {
    FillMethod method;
    float amount;
    float area;
};

class UiFillArea : public ::testing::TestWithParam<FillCase> {};

// Amounts past either end are held to it: 1.7 fills the whole square and -1 none of it, while
// method none covers everything whatever its amount.
INSTANTIATE_TEST_SUITE_P(Table, UiFillArea,
                         ::testing::Values(FillCase{FillMethod::none, 0.3f, 1.0f},
                                           FillCase{FillMethod::horizontal, 0.0f, 0.0f},
                                           FillCase{FillMethod::horizontal, 0.4f, 0.4f},
                                           FillCase{FillMethod::horizontal, 1.7f, 1.0f},
                                           FillCase{FillMethod::vertical, 0.25f, 0.25f},
                                           // Radial fills sweep by angle: each eighth of a turn is
                                           // an eighth of the square, which pins the corners down.
                                           FillCase{FillMethod::radial, 0.125f, 0.125f},
                                           FillCase{FillMethod::radial, 0.25f, 0.25f},
                                           FillCase{FillMethod::radial, 0.5f, 0.5f},
                                           FillCase{FillMethod::radial, 0.875f, 0.875f},
                                           FillCase{FillMethod::radial, -1.0f, 0.0f}));

TEST_P(UiFillArea, CoversItsShareOfTheSquare) {
    const auto fan = UiFill::fan(GetParam().method, GetParam().amount);
    EXPECT_NEAR(UiFill::area(fan), GetParam().area, 1e-4f);
    for (const glm::vec2& p : fan) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.0f);
    }
}

TEST(UiFill, RadialStartsAtTheTopAndTurnsClockwise) {
    // A quarter is the top-right quadrant exactly.
    for (const glm::vec2& p : UiFill::fan(FillMethod::radial, 0.25f)) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }
    // The sweep ends at the fan's last point: a ray 120 degrees clockwise from the top leaves the
    // centre along (0.866, -0.5) and meets x = 1 at y = 0.5 - 0.289 = 0.211.
    const auto third = UiFill::fan(FillMethod::radial, 1.0f / 3.0f);
    const glm::vec2 end = third.back();
    EXPECT_NEAR(end.x, 1.0f, 1e-5f);  // 120 degrees: on the right edge, below the middle
    EXPECT_LT(end.y, 0.5f);
}

TEST(UiFill, HorizontalGrowsFromTheLeftAndVerticalFromTheBottom) {
    for (const glm::vec2& p : UiFill::fan(FillMethod::horizontal, 0.3f))
        EXPECT_LE(p.x, 0.3f + 1e-6f);
    for (const glm::vec2& p : UiFill::fan(FillMethod::vertical, 0.3f)) EXPECT_LE(p.y, 0.3f + 1e-6f);
}

}  // namespace
