#pragma once
// Checks for the objects that carry a transform of their own (brushes, pens, graphics
// contexts): the matrix read back, and the ordered operations on it.

#include "drawing/Matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DrawingTest {

using Elements = std::vector<float>;

inline Elements ElementsOf(Drawing::Matrix& matrix)
{
    Elements elements;
    matrix.GetElements(elements);
    return elements;
}

inline void ExpectElements(Drawing::Matrix& matrix, const Elements& expected)
{
    const Elements elements = ElementsOf(matrix);
    ASSERT_EQ(6u, elements.size());
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(expected[i], elements[i], 1e-4f) << "element " << i;
}

// On x' = 2x + 1, y' = 2y: the transform set and read back into a matrix of the caller's
// (which keeps its native matrix); each ordered operation with its order left out or 0
// (applied first) and 1 (applied after), with x and y values apart so that a swap shows; the
// rotation only where the object `rotates`; reset to the identity.
template<class T>
void ExpectOrderedTransforms(T& object, bool rotates = true)
{
    Drawing::Matrix start;
    start.CreateFromElements(2, 0, 0, 2, 1, 0);
    ASSERT_TRUE(object.SetTransform(start));
    Drawing::Matrix read;
    read.Create();
    void* const readHandle = read.GetHandle();
    ASSERT_TRUE(object.GetTransform(read));
    EXPECT_EQ(readHandle, read.GetHandle());
    ExpectElements(read, {2, 0, 0, 2, 1, 0});

    Drawing::Matrix shift;
    shift.CreateFromElements(1, 0, 0, 1, 5, 0);
    using Operation = std::function<bool(T&, const int* order)>;
    const struct {
        const char* name;
        Operation apply;
        Elements prepended, appended;
    } cases[] = {
        {"Multiply", [&](T& o, const int* order) { return order ? o.MultiplyTransform(shift, *order) : o.MultiplyTransform(shift); },
         {2, 0, 0, 2, 11, 0}, {2, 0, 0, 2, 6, 0}},
        {"Translate", [](T& o, const int* order) { return order ? o.TranslateTransform(5, 0, *order) : o.TranslateTransform(5, 0); },
         {2, 0, 0, 2, 11, 0}, {2, 0, 0, 2, 6, 0}},
        {"Scale", [](T& o, const int* order) { return order ? o.ScaleTransform(3, 4, *order) : o.ScaleTransform(3, 4); },
         {6, 0, 0, 8, 1, 0}, {6, 0, 0, 8, 3, 0}},
        {"Rotate", [](T& o, const int* order) { return order ? o.RotateTransform(90, *order) : o.RotateTransform(90); },
         {0, 2, -2, 0, 1, 0}, {0, 2, -2, 0, 0, 1}},
    };
    const int prepend = Gdiplus::MatrixOrderPrepend;
    const int append = Gdiplus::MatrixOrderAppend;
    for (const auto& c : cases) {
        if (!rotates && std::string(c.name) == "Rotate") continue;
        for (const int* order : {static_cast<const int*>(nullptr), &prepend, &append}) {
            SCOPED_TRACE(std::string(c.name) + (order ? " order " + std::to_string(*order) : " order left out"));
            ASSERT_TRUE(object.SetTransform(start));
            ASSERT_TRUE(c.apply(object, order));
            ASSERT_TRUE(object.GetTransform(read));
            ExpectElements(read, order == &append ? c.appended : c.prepended);
        }
    }

    ASSERT_TRUE(object.ResetTransform());
    object.GetTransform(read);
    EXPECT_TRUE(read.IsIdentity());
}

} // namespace DrawingTest
