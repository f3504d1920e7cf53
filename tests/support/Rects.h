#pragma once
// A rectangle compared field by field, each field a failure of its own, so that a message says
// which edge moved. Header-only.

#include "drawing/Types.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace TestSupport {

// Within `tolerance`: bounds GDI+ works out from curves and widened outlines.
inline void ExpectRect(const Drawing::RectF& expected, const Drawing::RectF& actual, float tolerance)
{
    EXPECT_NEAR(expected.X, actual.X, tolerance);
    EXPECT_NEAR(expected.Y, actual.Y, tolerance);
    EXPECT_NEAR(expected.Width, actual.Width, tolerance);
    EXPECT_NEAR(expected.Height, actual.Height, tolerance);
}

// Equal as floats (to the last few bits): rectangles of whole pixels handed through.
inline void ExpectRect(const Drawing::RectF& expected, const Drawing::RectF& actual)
{
    EXPECT_FLOAT_EQ(expected.X, actual.X);
    EXPECT_FLOAT_EQ(expected.Y, actual.Y);
    EXPECT_FLOAT_EQ(expected.Width, actual.Width);
    EXPECT_FLOAT_EQ(expected.Height, actual.Height);
}

inline void ExpectRect(const Drawing::Rect& expected, const Drawing::Rect& actual)
{
    EXPECT_EQ(expected.X, actual.X);
    EXPECT_EQ(expected.Y, actual.Y);
    EXPECT_EQ(expected.Width, actual.Width);
    EXPECT_EQ(expected.Height, actual.Height);
}

// A window rectangle against its place and size.
inline void ExpectRect(const RECT& r, int x, int y, int width, int height)
{
    EXPECT_EQ(x, r.left);
    EXPECT_EQ(y, r.top);
    EXPECT_EQ(x + width, r.right);
    EXPECT_EQ(y + height, r.bottom);
}

} // namespace TestSupport
