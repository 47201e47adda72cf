/*
 * Fixes the behaviour of engine::Random: the same seed gives the same draws, ranges include min
 * and exclude max, and an empty range uses up nothing of the stream. Tables supply the pinned
 * draws and the awkward bounds, while two counting tests look for bias. Every generator here has a
 * fixed seed, so the counts repeat from run to run and do not fail by chance.
 */
#include "platform/base/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>

namespace {

// Draws pinned for a few seeds: the engine's output is fixed by the standard and the ranges
// are our own, so these hold with libstdc++ and libc++ alike.
struct Pinned {
    std::uint64_t seed;
    std::array<int, 5> percent;       // range(0, 100), drawn first
    std::array<float, 2> unit;        // then range(0.0f, 1.0f)
    std::array<float, 2> wheel_stop;  // then range(-0.35f, 0.35f)
};

void PrintTo(const Pinned& p, std::ostream* os) {
    *os << "seed " << p.seed;
}

class RandomPinned : public ::testing::TestWithParam<Pinned> {};

TEST_P(RandomPinned, DrawsTheSameNumbersOnEveryStandardLibrary) {
    const Pinned& p = GetParam();
    // One generator feeds all three loops, so they must run in the order the values were pinned. A
    // change in how much of the stream one draw uses shifts every value after it.
    engine::Random random(p.seed);
    for (int expected : p.percent) EXPECT_EQ(random.range(0, 100), expected);
    // Exact comparison works because nine significant digits are enough to restore a float bit for
    // bit.
    for (float expected : p.unit) EXPECT_EQ(random.range(0.0f, 1.0f), expected);
    for (float expected : p.wheel_stop) EXPECT_EQ(random.range(-0.35f, 0.35f), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPinned,
                         ::testing::Values(Pinned{1,
                                                  {13, 13, 45, 2, 35},
                                                  {0.911357999f, 0.47075212f},
                                                  {-0.297902495f, 0.0488929749f}},
                                           Pinned{42,
                                                  {75, 63, 75, 13, 90},
                                                  {0.0940682888f, 0.574570298f},
                                                  {-0.0889786258f, -0.158288166f}},
                                           Pinned{20261222,
                                                  {44, 76, 19, 19, 26},
                                                  {0.462412834f, 0.862114072f},
                                                  {0.0516999476f, -0.181288064f}}));

TEST(Random, TheEngineIsTheStandardOne) {
    // The standard gives the 10000th output of a default-seeded mt19937_64.
    std::mt19937_64 engine;
    // Skipping 9999 outputs makes the next call the 10000th.
    engine.discard(9999);
    EXPECT_EQ(engine(), 9981545732273789042ull);
    // 5489 is the default seed the standard gives mt19937_64.
    engine::Random a(5489), b(5489);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}

TEST(Random, ReseedingStartsTheStreamAgain) {
    engine::Random random(7);
    const int first = random.range(0, 1000000);
    // Moves the stream on, so that reseeding has something to undo.
    random.range(0, 1000000);
    random.reseed(7);
    EXPECT_EQ(random.range(0, 1000000), first);
}

struct IntBounds {
    int min, max;
};

void PrintTo(const IntBounds& b, std::ostream* os) {
    *os << "[" << b.min << ", " << b.max << ")";
}

class RandomIntBounds : public ::testing::TestWithParam<IntBounds> {};

// At most seven values are possible in these rows, so 2000 draws all but surely meet both ends. In
// the row {0, 1} the value 0 is both min and max - 1, and sets both flags.
TEST_P(RandomIntBounds, StaysInTheHalfOpenRangeAndReachesBothEnds) {
    const auto [min, max] = GetParam();
    engine::Random random(3);
    bool saw_min = false, saw_last = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = random.range(min, max);
        ASSERT_GE(x, min);
        ASSERT_LT(x, max);
        saw_min |= x == min;
        saw_last |= x == max - 1;
    }
    EXPECT_TRUE(saw_min);
    EXPECT_TRUE(saw_last);
}

// The last two rows sit against the limits of int, where arithmetic that strays past a bound would
// overflow: {INT_MAX - 2, INT_MAX} may give only INT_MAX - 2 and INT_MAX - 1.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntBounds,
                         ::testing::Values(IntBounds{0, 1}, IntBounds{0, 2}, IntBounds{-3, 4},
                                           IntBounds{INT_MAX - 2, INT_MAX},
                                           IntBounds{INT_MIN, INT_MIN + 3}));

// The width here is 2^32 - 1, which does not fit in an int, so max - min has to be worked out in a
// wider or unsigned type.
TEST(Random, TheWholeIntRangeStaysInBounds) {
    engine::Random random(11);
    bool saw_negative = false, saw_positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(x, INT_MAX);
        saw_negative |= x < 0;
        saw_positive |= x > 0;
    }
    EXPECT_TRUE(saw_negative);
    EXPECT_TRUE(saw_positive);
}

struct FloatBounds {
    float min, max;
};

// Nine digits keep neighbouring floats apart: the default six would print the float just above 1
// as 1.
void PrintTo(const FloatBounds& b, std::ostream* os) {
    *os << std::setprecision(9) << "[" << b.min << ", " << b.max << ")";
}

class RandomFloatBounds : public ::testing::TestWithParam<FloatBounds> {};

// The widest row has a width beyond the largest float. An infinite or NaN result would fail one of
// the two comparisons, since NaN compares false with everything.
TEST_P(RandomFloatBounds, StaysInTheHalfOpenRangeNeverReachingMax) {
    const auto [min, max] = GetParam();
    engine::Random random(9);
    for (int i = 0; i < 5000; ++i) {
        const float x = random.range(min, max);
        ASSERT_GE(x, min);
        ASSERT_LT(x, max);
    }
}

// A range one step wide holds only min; sums near the top of a wide or large range round up
// to max unless stepped back.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatBounds,
                         ::testing::Values(FloatBounds{0.0f, 1.0f}, FloatBounds{-0.35f, 0.35f},
                                           FloatBounds{1.0f, std::nextafter(1.0f, 2.0f)},
                                           FloatBounds{1.0e7f, 1.0e7f + 4.0f},
                                           FloatBounds{-std::numeric_limits<float>::max(),
                                                       std::numeric_limits<float>::max()}));

TEST(Random, AnEmptyRangeGivesMinAndDrawsNothing) {
    // Both start from the same seed, so the last line matches only if the four calls between took
    // nothing from the stream. The pinned row for seed 42 begins 75, 63; using up the first draw
    // would give 63 against 75.
    engine::Random random(42), fresh(42);
    EXPECT_EQ(random.range(3, 3), 3);
    // Bounds in reverse order count as empty too, and give the first argument.
    EXPECT_EQ(random.range(5, -2), 5);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.range(1.0f, -1.0f), 1.0f);
    EXPECT_EQ(random.range(0, 100), fresh.range(0, 100));
}

TEST(Random, EveryValueOfASmallRangeIsEquallyLikely) {
    engine::Random random(20261222);
    // Each of the nine values is expected 10000 times, with a standard deviation of about 94.
    constexpr int draws = 90000;
    std::array<int, 9> counts{};
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 9))];
    for (int count : counts) EXPECT_NEAR(count, draws / 9, 400);  // about 4 standard deviations
}

// A width of three quarters of 2^32 shows both usual faults plainly: a modulo leaves the first
// third of the range twice as likely, a multiply without the redraw every third value.
TEST(Random, AWideRangeHasNoBias) {
    engine::Random random(1);
    constexpr int draws = 30000;
    // The range from INT_MIN up to 2^30 holds 3 * 2^30 values, so a third of it is 2^30.
    constexpr std::int64_t third = std::int64_t{1} << 30;
    int low_third = 0, every_third = 0;
    for (int i = 0; i < draws; ++i) {
        // Widened to 64 bits before subtracting, since offsets run up to 3 * 2^30 - 1, past the
        // top of int. A draw of 0 becomes offset 2^31, the start of the last third.
        const std::int64_t offset = std::int64_t{random.range(INT_MIN, 1 << 30)} - INT_MIN;
        low_third += offset < third;
        every_third += offset % 3 == 0;
    }
    // Both counts should be near 10000; either of the faults described above would bring its count
    // to about 15000, far outside the tolerance.
    EXPECT_NEAR(low_third, draws / 3, 400);
    EXPECT_NEAR(every_third, draws / 3, 400);
}

}  // namespace
