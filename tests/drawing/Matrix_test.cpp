/*
 * Checks the Matrix wrapper against GDI+ by building small matrices, applying an operation and
 * comparing the six resulting elements with values worked out by hand. Most checks go through
 * ExpectElements, which reads the matrix back with GetElements. Calls that fail are judged by the
 * shared LastStatus, which is set to Untouched first where a test has to tell whether GDI+ was
 * asked at all. The last tests cover ownership: a handle is released once, and a borrowed one has
 * to be detached before its borrower goes out of scope.
 */
#include "drawing/Matrix.h"

#include "DrawingTest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

using Elements = std::array<float, 6>;
// The order is that of GDI+: x' = e0 * x + e2 * y + e4 and y' = e1 * x + e3 * y + e5, so the last
// two are the offsets.
const Elements Identity = {1, 0, 0, 1, 0, 0};

// Compares with a tolerance because rotations leave tiny remainders where a 0 is expected. A
// failing ASSERT leaves just this helper, and the calling test goes on.
void ExpectElements(Matrix& matrix, const Elements& expected)
{
    std::vector<float> elements;
    ASSERT_TRUE(matrix.GetElements(elements));
    ASSERT_EQ(6u, elements.size());
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(expected[i], elements[i], 1e-4f) << "element " << i;
}

TEST(Matrix, CreateMakesTheIdentity)
{
    Matrix matrix;
    ASSERT_TRUE(matrix.Create());
    EXPECT_NE(nullptr, matrix.GetHandle());
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_TRUE(matrix.IsInvertible());
    ExpectElements(matrix, Identity);
}

TEST(Matrix, CreationsFromElementsAndFromARectangleGiveTheirMatrix)
{
    Matrix fromElements;
    ASSERT_TRUE(fromElements.CreateFromElements(1, 2, 3, 4, 5, 6));
    ExpectElements(fromElements, {1, 2, 3, 4, 5, 6});

    // (0,0 10x10) onto the corners (1,2), (21,2), (1,32): scale 2 and 3, offset 1 and 2.
    Matrix fromRect;
    ASSERT_TRUE(fromRect.CreateFromRect(RectF{0, 0, 10, 10}, {PointF{1, 2}, PointF{21, 2}, PointF{1, 32}}));
    ExpectElements(fromRect, {2, 0, 0, 3, 1, 2});

    Matrix fromRectI;
    ASSERT_TRUE(fromRectI.CreateFromRectI(Rect{0, 0, 10, 10}, {Point{1, 2}, Point{21, 2}, Point{1, 32}}));
    ExpectElements(fromRectI, {2, 0, 0, 3, 1, 2});
}

TEST(Matrix, SetElementsReplacesEachElementInItsPlace)
{
    Matrix matrix;
    matrix.Create();
    ASSERT_TRUE(matrix.SetElements(1, 2, 3, 4, 5, 6));
    ExpectElements(matrix, {1, 2, 3, 4, 5, 6});
}

TEST(Matrix, TranslateMovesTheOffsets)
{
    Matrix matrix;
    matrix.Create();
    ASSERT_TRUE(matrix.Translate(5, 7));
    EXPECT_FLOAT_EQ(5, matrix.OffsetX());
    EXPECT_FLOAT_EQ(7, matrix.OffsetY());
    EXPECT_FALSE(matrix.IsIdentity());
}

// Each ordered operation on the matrix x' = 2x + 10, y' = 2y: with the order left out or given
// as 0 it applies first (prepend), given 1 it applies after the matrix (append).
TEST(Matrix, OrderLeftOutPrependsAndOrderOneAppends)
{
    Matrix byTranslation;
    byTranslation.CreateFromElements(1, 0, 0, 1, 5, 0);
    using Operation = std::function<bool(Matrix&, const int* order)>;
    // Prepended, the translation by 5 is scaled along with the point: 2(x + 5) + 10 = 2x + 20.
    // Appended, it is added at the end: 2x + 10 + 5 = 2x + 15. In the same way an appended Scale
    // by 3 turns the offset 10 into 30, and an appended Rotate by 90 moves the offset (10, 0) to
    // (0, 10).
    struct Case {
        const char* name;
        Operation apply;
        Elements prepended;
        Elements appended;
    } cases[] = {
        {"Translate",
         [](Matrix& m, const int* order) { return order ? m.Translate(5, 0, *order) : m.Translate(5, 0); },
         {2, 0, 0, 2, 20, 0}, {2, 0, 0, 2, 15, 0}},
        {"Multiply",
         [&](Matrix& m, const int* order) {
             return order ? m.Multiply(byTranslation, *order) : m.Multiply(byTranslation);
         },
         {2, 0, 0, 2, 20, 0}, {2, 0, 0, 2, 15, 0}},
        {"Scale", [](Matrix& m, const int* order) { return order ? m.Scale(3, 4, *order) : m.Scale(3, 4); },
         {6, 0, 0, 8, 10, 0}, {6, 0, 0, 8, 30, 0}},
        {"Rotate", [](Matrix& m, const int* order) { return order ? m.Rotate(90, *order) : m.Rotate(90); },
         {0, 2, -2, 0, 10, 0}, {0, 2, -2, 0, 0, 10}},
        {"Shear", [](Matrix& m, const int* order) { return order ? m.Shear(0, 1, *order) : m.Shear(0, 1); },
         {2, 2, 0, 2, 10, 0}, {2, 2, 0, 2, 10, 10}},
    };
    const int prepend = G::MatrixOrderPrepend;
    const int append = G::MatrixOrderAppend;
    for (const Case& c : cases) {
        // A null pointer stands for the order left out, which calls the overload or default
        // without that argument. It shares the prepended result.
        for (const int* order : {static_cast<const int*>(nullptr), &prepend, &append}) {
            SCOPED_TRACE(std::string(c.name) + (order ? " order " + std::to_string(*order) : " order left out"));
            Matrix matrix;
            matrix.CreateFromElements(2, 0, 0, 2, 10, 0);
            ASSERT_TRUE(c.apply(matrix, order));
            ExpectElements(matrix, order == &append ? c.appended : c.prepended);
        }
    }
}

TEST(Matrix, InvertUndoesTheMatrixAndRefusesASingularOne)
{
    Matrix matrix;
    matrix.CreateFromElements(2, 0, 0, 2, 10, 0);
    EXPECT_TRUE(matrix.IsInvertible());
    // Solving x' = 2x + 10 for x gives 0.5x' - 5, hence the offset -5.
    ASSERT_TRUE(matrix.Invert());
    ExpectElements(matrix, {0.5f, 0, 0, 0.5f, -5, 0});

    Matrix singular;
    // The determinant is 1 * 1 - 1 * 1 = 0, so no inverse exists.
    singular.CreateFromElements(1, 1, 1, 1, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(Matrix, ResetGivesTheIdentityBackAfterAnything)
{
    Matrix matrix;
    matrix.CreateFromElements(1, 2, 3, 4, 5, 6);
    matrix.Rotate(30);
    matrix.Shear(2, 0, G::MatrixOrderAppend);
    EXPECT_TRUE(matrix.Reset());
    EXPECT_TRUE(matrix.IsIdentity());
    ExpectElements(matrix, Identity);
}

using Coordinates = std::vector<std::pair<float, float>>;

// (1, 2) and (-3, 0) through one of the four transforms, as the caller's points read afterwards.
template<class P>
Coordinates Transformed(Matrix& matrix, bool (Matrix::*transform)(std::vector<P>&))
{
    // P{-3, 0} has a negative coordinate, so that a lost sign would show. The points are replaced
    // in place by their images.
    std::vector<P> points = {P{1, 2}, P{-3, 0}};
    EXPECT_TRUE((matrix.*transform)(points));
    Coordinates coordinates;
    for (const P& point : points) coordinates.emplace_back(static_cast<float>(point.X), static_cast<float>(point.Y));
    return coordinates;
}

TEST(Matrix, TransformPointsAppliesTheOffsetsAndTransformVectorsDoesNot)
{
    Matrix matrix;
    matrix.CreateFromElements(2, 0, 0, 2, 5, 7);
    // (1, 2) becomes (2 * 1 + 5, 2 * 2 + 7) = (7, 11), and (-3, 0) becomes (-1, 7). As vectors
    // they are just doubled.
    const Coordinates withOffsets = {{7, 11}, {-1, 7}};
    const Coordinates withoutOffsets = {{2, 4}, {-6, 0}};
    EXPECT_EQ(withOffsets, Transformed<PointF>(matrix, &Matrix::TransformPoints));
    EXPECT_EQ(withOffsets, Transformed<Point>(matrix, &Matrix::TransformPointsI));
    EXPECT_EQ(withoutOffsets, Transformed<PointF>(matrix, &Matrix::TransformVectors));
    EXPECT_EQ(withoutOffsets, Transformed<Point>(matrix, &Matrix::TransformVectorsI));
}

TEST(Matrix, CloneGivesAnEqualMatrixOfItsOwn)
{
    Matrix source;
    source.CreateFromElements(1, 2, 3, 4, 5, 6);
    Matrix clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    EXPECT_TRUE(clone.Equals(source));

    // Changing the clone must leave the source as it was, which shows that they share no native
    // matrix.
    clone.Translate(1, 0);
    EXPECT_FALSE(clone.Equals(source));
    ExpectElements(source, {1, 2, 3, 4, 5, 6});
}

TEST(Matrix, CloneOfAnEmptyMatrixEmptiesTheTarget)
{
    Matrix empty;
    Matrix target;
    target.Create();
    // Kept because the failed clone drops the target's handle without deleting it.
    void* former = target.GetHandle();

    EXPECT_FALSE(empty.Clone(target));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, target.GetHandle());
    // Not released by the clone: still ours to delete.
    EXPECT_EQ(G::Ok, Flat::GdipDeleteMatrix(static_cast<G::GpMatrix*>(former)));
}

TEST(Matrix, GetElementsLeavesExactlySixElements)
{
    Matrix matrix;
    matrix.CreateFromElements(1, 2, 3, 4, 5, 6);
    std::vector<float> elements(10, 9.0f);
    EXPECT_TRUE(matrix.GetElements(elements));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6}), elements);

    Matrix empty;
    // On failure, too, the vector is resized to six, here from two, and filled with zeros. The
    // caller's old values do not survive, so the return value has to be checked.
    elements.assign(2, 9.0f);
    EXPECT_FALSE(empty.GetElements(elements));
    EXPECT_EQ(std::vector<float>(6, 0.0f), elements);
}

TEST(Matrix, OperationsOnAnEmptyMatrixStillAskGdiplusAndAnswerZero)
{
    Matrix empty;
    LastStatus = Untouched;
    EXPECT_EQ(0.0f, empty.OffsetX());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    EXPECT_EQ(0.0f, empty.OffsetY());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    EXPECT_FALSE(empty.IsIdentity());
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(Matrix, DeleteReleasesOnceAndThenMakesNoCall)
{
    Matrix matrix;
    EXPECT_EQ(nullptr, matrix.GetHandle());
    // The marker would be overwritten by any call into GDI+, so finding it unchanged shows that an
    // empty matrix is not passed on for deletion.
    LastStatus = Untouched;
    EXPECT_FALSE(matrix.Delete());
    EXPECT_EQ(Untouched, LastStatus);

    matrix.Create();
    EXPECT_TRUE(matrix.Delete());
    EXPECT_EQ(nullptr, matrix.GetHandle());
    LastStatus = Untouched;
    EXPECT_FALSE(matrix.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST(Matrix, AdoptedHandleIsWorkedOnAndSurvivesBeingDetached)
{
    Matrix owner;
    owner.CreateFromElements(1, 0, 0, 1, 3, 4);
    {
        Matrix adopter;
        adopter.SetHandle(owner.GetHandle());
        EXPECT_FLOAT_EQ(3, adopter.OffsetX());
        adopter.Translate(1, 0);
        // Without this both objects would still hold the matrix that belongs to `owner` when the
        // adopter goes out of scope.
        adopter.SetHandle(nullptr);
    }
    // The offset 3 plus the 1 moved through the adopter: both worked on the same native matrix,
    // and it is still alive.
    EXPECT_FLOAT_EQ(4, owner.OffsetX());
}

} // namespace
