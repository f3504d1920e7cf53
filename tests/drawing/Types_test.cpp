// The plain types' own rules: the truncation of coordinates to 32 bits, and optional
// arguments that keep "left out" apart from 0.
#include "drawing/Types.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Drawing;

TEST(TruncateToInt, TruncatesTowardZeroAndGivesZeroBeyondThirtyTwoBits)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        std::int32_t truncated;
    } cases[] = {
        {40.99, 40},
        {-1.9, -1},
        {0.9, 0},
        {-0.9, 0},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {2147483648.0, 0},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1},
        {-2147483649.0, 0},
        {1e20, 0},
        {-1e20, 0},
        {infinity, 0},
        {-infinity, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.truncated, TruncateToInt(c.value)) << std::hexfloat << c.value;
}

TEST(Optional, ALeftOutValueTakesTheFallbackAndAGivenZeroDoesNot)
{
    const Optional<int> leftOut;
    const Optional<int> zero = 0;
    const Optional<int> seven = 7;
    EXPECT_FALSE(leftOut.Given());
    EXPECT_EQ(12, leftOut.Or(12));
    EXPECT_TRUE(zero.Given());
    EXPECT_EQ(0, zero.Or(12));
    EXPECT_TRUE(seven.Given());
    EXPECT_EQ(7, seven.Or(12));
}
