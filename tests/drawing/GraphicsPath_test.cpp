#include "drawing/GraphicsPath.h"

#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "support/Rects.h"
#include "support/Wine.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

using TestSupport::ExpectRect;
// Bounds GDI+ works out for a region or a path: a hundredth of a pixel either way.
constexpr float BoundsTolerance = 0.01f;

// PathPointType bytes.
constexpr std::uint8_t Start = 0;
constexpr std::uint8_t Line = 1;
// Marker and Closed are flags set on top of a point's kind, so the end of a marked and closed line
// reads 0x01 | 0x20 | 0x80 = 0xA1. The or gives an int, but as these are constants that fit a
// byte, the result may stand in a braced ByteArray without counting as narrowing.
constexpr std::uint8_t Marker = 0x20;
constexpr std::uint8_t Closed = 0x80;

// Gives the untyped handle the flat API's pointer type, which the argument tuples recorded for
// GdipWindingModeOutline are compared with. The wrapper keeps the handle; nothing is handed over.
G::GpPath* Native(const GraphicsPath& path) { return static_cast<G::GpPath*>(path.GetHandle()); }
G::GpMatrix* Native(const Matrix& matrix) { return static_cast<G::GpMatrix*>(matrix.GetHandle()); }

// Drops the reader's result on purpose: for a path without points the reader leaves the new, empty
// array alone, so the caller gets an empty array and sees the mismatch in its own comparison.
ByteArray Types(GraphicsPath& path)
{
    ByteArray types;
    path.GetPathTypes(types);
    return types;
}

TEST(GraphicsPath, CreateAlternatesUnlessToldToWind)
{
    GraphicsPath alternate;
    ASSERT_TRUE(alternate.Create());
    EXPECT_EQ(G::FillModeAlternate, alternate.GetFillMode());
    EXPECT_EQ(0, alternate.GetPointCount());

    GraphicsPath winding;
    ASSERT_TRUE(winding.Create(G::FillModeWinding));
    EXPECT_EQ(G::FillModeWinding, winding.GetFillMode());
    // The switch starts from winding because alternate is what Create gives by default: on the
    // first path a setter that did nothing would go unnoticed.
    EXPECT_TRUE(winding.SetFillMode(G::FillModeAlternate));
    EXPECT_EQ(G::FillModeAlternate, winding.GetFillMode());
}

TEST(GraphicsPath, ALineGivesItsTwoPoints)
{
    GraphicsPath path;
    path.Create();
    ASSERT_TRUE(path.AddLine(0, 0, 10, 10));
    std::vector<PointF> points;
    ASSERT_TRUE(path.GetPathPoints(points));
    // Stops the test on a wrong size, since the indexing below would otherwise run past the end.
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(0.0f, points[0].X);
    EXPECT_EQ(0.0f, points[0].Y);
    EXPECT_EQ(10.0f, points[1].X);
    EXPECT_EQ(10.0f, points[1].Y);
    EXPECT_EQ(2, path.GetPointCount());
    const PointF last = path.GetLastPoint();
    EXPECT_EQ(10.0f, last.X);
    EXPECT_EQ(10.0f, last.Y);
    EXPECT_EQ((ByteArray{Start, Line}), Types(path));
}

// Both sequence readers, with the count left out: nothing to read leaves the caller's
// sequence alone.
TEST(GraphicsPath, ReadersWithTheCountLeftOutLeaveTheSequenceAloneWhenThereIsNothing)
{
    GraphicsPath emptyPath;
    emptyPath.Create();
    // Never created, so its handle is null. Both cases return false, and the status is what tells
    // them apart: Ok for a path that merely has no points, InvalidParameter for no path.
    GraphicsPath noPath;
    const struct {
        const char* name;
        GraphicsPath* path;
        std::int32_t status;
    } cases[] = {{"path without points", &emptyPath, G::Ok}, {"no path at all", &noPath, G::InvalidParameter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with a value that is neither a zero nor a plain start or line type, so that
        // clearing, resizing or overwriting the array would show.
        ByteArray types = {7, 7};
        LastStatus = Untouched;
        EXPECT_FALSE(c.path->GetPathTypes(types));
        EXPECT_EQ(c.status, LastStatus);
        EXPECT_EQ((ByteArray{7, 7}), types);

        std::vector<PointF> points(3, PointF{1, 1});
        LastStatus = Untouched;
        EXPECT_FALSE(c.path->GetPathPoints(points));
        EXPECT_EQ(c.status, LastStatus);
        EXPECT_EQ(3u, points.size());
    }
}

// A given count, 0 included, sizes the sequence as it stands and goes to GDI+ unchanged: one
// below the path's points is too small a buffer, one above it is filled as far as the path goes.
TEST(GraphicsPath, AGivenCountSizesTheSequence)
{
    GraphicsPath line;
    line.Create();
    line.AddLine(0, 0, 10, 10);
    GraphicsPath noPoints;
    noPoints.Create();
    const struct {
        const char* name;
        GraphicsPath* path;
        int count;
        bool read;
        std::int32_t status;
    } cases[] = {
        {"0 for a line", &line, 0, false, G::InsufficientBuffer},
        {"1 for a line", &line, 1, false, G::InsufficientBuffer},
        {"2 for a line", &line, 2, true, G::Ok},
        {"5 for a line", &line, 5, true, G::Ok},
        {"0 for a path without points", &noPoints, 0, true, G::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three sevens, so that the counts 0, 1 and 2 must shrink the sequence and 5 must grow it.
        // With 5 the old elements must go too: a line fills indexes 0 and 1, and index 2, which
        // held 7, has to read 0 afterwards. A plain resize would keep that 7.
        std::vector<PointF> points(3, PointF{7, 7});
        LastStatus = Untouched;
        EXPECT_EQ(c.read, c.path->GetPathPoints(points, c.count));
        EXPECT_EQ(c.status, LastStatus);
        // Checked for refused reads as well: the sequence is sized before GDI+ is asked, so a
        // count of 1 for a line fails with InsufficientBuffer and still leaves one element.
        EXPECT_EQ(static_cast<std::size_t>(c.count), points.size());

        ByteArray types(3, 7);
        LastStatus = Untouched;
        EXPECT_EQ(c.read, c.path->GetPathTypes(types, c.count));
        EXPECT_EQ(c.status, LastStatus);
        EXPECT_EQ(static_cast<std::size_t>(c.count), types.size());
        // After a refused read the size is all that is promised; the contents are not looked at.
        if (!c.read) continue;
        // Index 1 exists from a count of 2 on. The case of 0 for a path without points also gets
        // here, as it counts as read, and has no element to look at.
        if (c.count >= 2) {
            EXPECT_EQ(10.0f, points[1].X);
            EXPECT_EQ(Line, types[1]);
        }
        // Beyond the path's points, the zeros the sequence was sized with.
        for (int i = c.path->GetPointCount(); i < c.count; ++i) {
            EXPECT_EQ(0.0f, points[i].X) << i;
            EXPECT_EQ(0, types[i]) << i;
        }
    }
}

TEST(GraphicsPath, ANegativeCountIsRefusedAndSizesNothing)
{
    GraphicsPath path;
    path.Create();
    path.AddLine(0, 0, 10, 10);
    ByteArray types = {7};
    // The refusal has to come before any sizing: -1 turned into an unsigned size is the largest
    // there is, and a resize to it would throw. The array therefore keeps its one element.
    EXPECT_FALSE(path.GetPathTypes(types, -1));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(ByteArray{7}, types);

    std::vector<PointF> points(2);
    EXPECT_FALSE(path.GetPathPoints(points, -4));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(2u, points.size());
}

TEST(GraphicsPath, PathDataOfARectangleHasItsFourCorners)
{
    GraphicsPath path;
    path.Create();
    ASSERT_TRUE(path.AddRectangle(0, 0, 4, 3));
    PathData data;
    // A value no path can have, so that the 4 expected below must have been written by
    // GetPathData, and a count already in the structure is not taken as a limit.
    data.Count = -1;
    ASSERT_TRUE(path.GetPathData(data));
    EXPECT_EQ(4, data.Count);
    ASSERT_EQ(4u, data.Points.size());
    const float corners[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i][0], data.Points[i].X) << i;
        EXPECT_EQ(corners[i][1], data.Points[i].Y) << i;
    }
    // The fourth side is not stored as a fifth point: the Closed flag on the last corner (0, 3)
    // stands for the line back to (0, 0).
    EXPECT_EQ((ByteArray{Start, Line, Line, Line | Closed}), data.Types);
}

TEST(GraphicsPath, PathDataWithoutPointsEmptiesTheSequencesButKeepsTheCount)
{
    GraphicsPath path;
    path.Create();
    PathData data;
    // All three members start out filled, which shows the difference in treatment: the two
    // sequences are emptied while the 9 stays. A caller must go by the result or the sequences,
    // not by Count, to learn that there was nothing.
    data.Count = 9;
    data.Points.resize(2);
    data.Types.resize(2);
    LastStatus = Untouched;
    EXPECT_FALSE(path.GetPathData(data));
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(9, data.Count);
    EXPECT_TRUE(data.Points.empty());
    EXPECT_TRUE(data.Types.empty());

    GraphicsPath noPath;
    // Puts two points back, as the first half emptied them. Without a native path the request ends
    // earlier, with InvalidParameter, and the sequences keep what they held.
    data.Points.resize(2);
    EXPECT_FALSE(noPath.GetPathData(data));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(2u, data.Points.size());
}

// The count handed over is the smaller of the two lengths: three points with two types, or two
// points with three types, both make a path of two points. Going by the longer one would read past
// the end of the shorter.
TEST(GraphicsPath, CreateFromPointsTakesOneCountForBothSequences)
{
    const ByteArray three = {Start, Line, Line};
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> create;
        int count;
    } cases[] = {
        {"floats", [&](GraphicsPath& p) { return p.CreateFromPoints({{0, 0}, {5, 0}, {5, 5}}, three); }, 3},
        {"integers", [&](GraphicsPath& p) { return p.CreateFromPointsI({{0, 0}, {5, 0}, {5, 5}}, three); }, 3},
        {"fewer types, floats",
         [&](GraphicsPath& p) { return p.CreateFromPoints({{0, 0}, {5, 0}, {5, 5}}, {Start, Line}); }, 2},
        {"fewer types, integers",
         [&](GraphicsPath& p) { return p.CreateFromPointsI({{0, 0}, {5, 0}, {5, 5}}, {Start, Line}); }, 2},
        {"fewer points, floats", [&](GraphicsPath& p) { return p.CreateFromPoints({{0, 0}, {5, 0}}, three); }, 2},
        {"fewer points, integers", [&](GraphicsPath& p) { return p.CreateFromPointsI({{0, 0}, {5, 0}}, three); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Left without Create, unlike the paths in the tests of the additions: CreateFromPoints
        // makes the native path itself.
        GraphicsPath path;
        ASSERT_TRUE(c.create(path));
        EXPECT_EQ(c.count, path.GetPointCount());
        EXPECT_EQ(G::FillModeAlternate, path.GetFillMode());
    }
    GraphicsPath winding;
    ASSERT_TRUE(winding.CreateFromPoints({{0, 0}, {5, 0}}, {Start, Line}, G::FillModeWinding));
    EXPECT_EQ(G::FillModeWinding, winding.GetFillMode());
}

// Each addition with its twin: the number of points it adds and some of them (index -1 is the
// last), for arguments of which no two are alike, so that a swap of two shows.
TEST(GraphicsPath, AdditionsAddTheirShapes)
{
    const std::vector<PointF> three = {{0, 0}, {10, 10}, {20, 0}};
    const std::vector<Point> threeI = {{0, 0}, {10, 10}, {20, 0}};
    const std::vector<PointF> four = {{0, 0}, {10, 10}, {20, 0}, {30, 15}};
    const std::vector<Point> fourI = {{0, 0}, {10, 10}, {20, 0}, {30, 15}};
    const std::vector<PointF> bezier = {{0, 0}, {5, 10}, {15, 10}, {20, 0}};
    const std::vector<Point> bezierI = {{0, 0}, {5, 10}, {15, 10}, {20, 0}};
    using Add = std::function<bool(GraphicsPath&)>;
    using At = std::vector<std::pair<int, PointF>>;
    // An arc of the ellipse in (1, 2, 20, 10) from its bottom (90 degrees) round its left to its top.
    const At halfArc = {{0, {11, 12}}, {-1, {11, 2}}};
    const At bezierPoints = {{0, {0, 1}}, {1, {5, 10}}, {2, {15, 12}}, {3, {20, 3}}};
    // The first four of the stored points: start, two control points, end. The segment from (0, 0)
    // to (10, 10) thus reads (0, 0), (0, 0), (10, 10), (10, 10). The list serves the closed curve
    // as well, because its first segment runs between the same two points.
    const At noTension = {{0, {0, 0}}, {1, {0, 0}}, {2, {10, 10}}, {3, {10, 10}}};
    const struct {
        const char* name;
        Add add;
        // Curves are stored as Bézier segments, one start point and three more for each segment.
        // Three points make an open curve of two segments, 1 + 2 * 3 = 7, and a closed one of
        // three, 1 + 3 * 3 = 10. Half an ellipse takes two segments and so 7 points, the whole
        // takes four and so 13, and a pie adds its centre to the arc, 1 + 7 = 8.
        int count;
        // Indexes other than -1 have to lie below the count of their case, since the lookup uses
        // them unchecked.
        At at;
    } cases[] = {
        {"AddLine", [](GraphicsPath& p) { return p.AddLine(1, 2, 3, 4); }, 2, {{0, {1, 2}}, {-1, {3, 4}}}},
        {"AddLineI", [](GraphicsPath& p) { return p.AddLineI(1, 2, 3, 4); }, 2, {{0, {1, 2}}, {-1, {3, 4}}}},
        {"AddLines", [&](GraphicsPath& p) { return p.AddLines(three); }, 3, {{0, {0, 0}}, {-1, {20, 0}}}},
        {"AddLinesI", [&](GraphicsPath& p) { return p.AddLinesI(threeI); }, 3, {{0, {0, 0}}, {-1, {20, 0}}}},
        {"AddArc", [](GraphicsPath& p) { return p.AddArc(1, 2, 20, 10, 90, 180); }, 7, halfArc},
        {"AddArcI", [](GraphicsPath& p) { return p.AddArcI(1, 2, 20, 10, 90, 180); }, 7, halfArc},
        {"AddBezier", [](GraphicsPath& p) { return p.AddBezier(0, 1, 5, 10, 15, 12, 20, 3); }, 4, bezierPoints},
        {"AddBezierI", [](GraphicsPath& p) { return p.AddBezierI(0, 1, 5, 10, 15, 12, 20, 3); }, 4, bezierPoints},
        {"AddBeziers", [&](GraphicsPath& p) { return p.AddBeziers(bezier); }, 4, {{-1, {20, 0}}}},
        {"AddBeziersI", [&](GraphicsPath& p) { return p.AddBeziersI(bezierI); }, 4, {{-1, {20, 0}}}},
        {"AddCurve", [&](GraphicsPath& p) { return p.AddCurve(three); }, 7, {{-1, {20, 0}}}},
        {"AddCurveI", [&](GraphicsPath& p) { return p.AddCurveI(threeI); }, 7, {{-1, {20, 0}}}},
        // Without tension the control points of each segment lie on its ends.
        {"AddCurveTension 0", [&](GraphicsPath& p) { return p.AddCurveTension(three, 0); }, 7, noTension},
        {"AddCurveTensionI 0", [&](GraphicsPath& p) { return p.AddCurveTensionI(threeI, 0); }, 7, noTension},
        // Two segments from the second point: through the second, third and fourth points.
        {"AddCurveSegment 0", [&](GraphicsPath& p) { return p.AddCurveSegment(four, 1, 2, 0); }, 7,
         {{0, {10, 10}}, {1, {10, 10}}, {3, {20, 0}}, {-1, {30, 15}}}},
        {"AddCurveSegmentI 0", [&](GraphicsPath& p) { return p.AddCurveSegmentI(fourI, 1, 2, 0); }, 7,
         {{0, {10, 10}}, {1, {10, 10}}, {3, {20, 0}}, {-1, {30, 15}}}},
        // A closed curve ends back at its first point.
        {"AddClosedCurve", [&](GraphicsPath& p) { return p.AddClosedCurve(three); }, 10, {{-1, {}}}},
        {"AddClosedCurveI", [&](GraphicsPath& p) { return p.AddClosedCurveI(threeI); }, 10, {{-1, {}}}},
        {"AddClosedCurveTension 0", [&](GraphicsPath& p) { return p.AddClosedCurveTension(three, 0); }, 10,
         noTension},
        {"AddClosedCurveTensionI 0", [&](GraphicsPath& p) { return p.AddClosedCurveTensionI(threeI, 0); }, 10,
         noTension},
        {"AddRectangle", [](GraphicsPath& p) { return p.AddRectangle(1, 2, 30, 40); }, 4, {{0, {1, 2}}, {-1, {1, 42}}}},
        {"AddRectangleI", [](GraphicsPath& p) { return p.AddRectangleI(1, 2, 30, 40); }, 4,
         {{0, {1, 2}}, {-1, {1, 42}}}},
        {"AddRectangles", [](GraphicsPath& p) { return p.AddRectangles({{0, 0, 1, 1}, {5, 6, 2, 2}}); }, 8,
         {{-1, {5, 8}}}},
        {"AddRectanglesI", [](GraphicsPath& p) { return p.AddRectanglesI({{0, 0, 1, 1}, {5, 6, 2, 2}}); }, 8,
         {{-1, {5, 8}}}},
        {"AddEllipse", [](GraphicsPath& p) { return p.AddEllipse(0, 0, 20, 10); }, 13, {{-1, {20, 5}}}},
        {"AddEllipseI", [](GraphicsPath& p) { return p.AddEllipseI(0, 0, 20, 10); }, 13, {{-1, {20, 5}}}},
        // The centre, then the arc.
        {"AddPieI", [](GraphicsPath& p) { return p.AddPieI(1, 2, 20, 10, 90, 180); }, 8,
         {{0, {11, 7}}, {1, {11, 12}}, {-1, {11, 2}}}},
        {"AddPolygon", [&](GraphicsPath& p) { return p.AddPolygon(three); }, 3, {{-1, {20, 0}}}},
        {"AddPolygonI", [&](GraphicsPath& p) { return p.AddPolygonI(threeI); }, 3, {{-1, {20, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case, as a figure left over from the case before would add to the
        // count and shift the indexes.
        GraphicsPath path;
        path.Create();
        ASSERT_TRUE(c.add(path));
        EXPECT_EQ(c.count, path.GetPointCount());
        std::vector<PointF> points;
        ASSERT_TRUE(path.GetPathPoints(points));
        for (const auto& [index, expected] : c.at) {
            SCOPED_TRACE("point " + std::to_string(index));
            // For the pie, with 8 points, -1 becomes 7 and finds the end of the arc at (11, 2).
            const PointF& point = points[index < 0 ? points.size() - 1 : index];
            EXPECT_NEAR(expected.X, point.X, 0.01f);
            EXPECT_NEAR(expected.Y, point.Y, 0.01f);
        }
    }
}

TEST(GraphicsPath, ShapesAreBoundedWhereTheirArgumentsPutThem)
{
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> add;
        // Bounds catch what a few points can't, such as a width and a height swapped. For the pie
        // the sweep of 180 degrees from the bottom covers x from 1 to the centre at 11 and y from
        // 2 to 12, which gives 10 by 10 rather than 20 by 10.
        RectF bounds;
    } cases[] = {
        {"AddRectangle", [](GraphicsPath& p) { return p.AddRectangle(1, 2, 30, 40); }, {1, 2, 30, 40}},
        {"AddRectangleI", [](GraphicsPath& p) { return p.AddRectangleI(1, 2, 30, 40); }, {1, 2, 30, 40}},
        {"AddEllipse", [](GraphicsPath& p) { return p.AddEllipse(3, 4, 20, 10); }, {3, 4, 20, 10}},
        {"AddEllipseI", [](GraphicsPath& p) { return p.AddEllipseI(3, 4, 20, 10); }, {3, 4, 20, 10}},
        // The left half of the ellipse in (1, 2, 20, 10).
        {"AddPieI", [](GraphicsPath& p) { return p.AddPieI(1, 2, 20, 10, 90, 180); }, {1, 2, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        ASSERT_TRUE(c.add(path));
        ExpectRect(c.bounds, path.GetBounds(), 0.1f);
    }
}

TEST(GraphicsPath, BoundsTakeTheMatrixAndThePen)
{
    GraphicsPath path;
    path.Create();
    path.AddLine(0, 10, 20, 10);
    Matrix moved;
    // The first four elements are the identity and the last two the shift, so the line's start (0,
    // 10) moves to (5, 17) and its length of 20 stays.
    moved.CreateFromElements(1, 0, 0, 1, 5, 7);
    Pen pen;
    pen.Create(Black, 4);

    ExpectRect({0, 10, 20, 0}, path.GetBounds(), BoundsTolerance);
    ExpectRect({5, 17, 20, 0}, path.GetBounds(&moved), BoundsTolerance);
    // The pen comes second, so the matrix has to be passed as null. A width of 4 reaches 2 to
    // either side of y = 10, from 8 to 12. The bounds need only cover that range: GDI+ may answer
    // with a larger rectangle for a pen.
    const RectF widened = path.GetBounds(nullptr, &pen);
    EXPECT_LE(widened.Y, 8.0f);
    EXPECT_GE(widened.Y + widened.Height, 12.0f);
}

TEST(GraphicsPath, FiguresAndMarkersShowInTheTypes)
{
    GraphicsPath path;
    path.Create();
    path.AddLine(0, 0, 5, 0);
    // Marker and closing both land on the path's last point at the time of the call, so they must
    // come before the next line is added. That is why index 1, the end of the first line, carries
    // both flags.
    ASSERT_TRUE(path.SetMarker());
    ASSERT_TRUE(path.CloseFigure());
    ASSERT_TRUE(path.StartFigure());
    path.AddLine(10, 0, 15, 0);
    EXPECT_EQ((ByteArray{Start, Line | Marker | Closed, Start, Line}), Types(path));
    // Takes away the 0x20 alone: 0xA1 becomes 0x81, and the figure stays closed.
    ASSERT_TRUE(path.ClearMarkers());
    EXPECT_EQ((ByteArray{Start, Line | Closed, Start, Line}), Types(path));

    // Wine leaves the last figure open, Windows closes it too: only the first one tells.
    GraphicsPath open;
    open.Create();
    open.AddLine(0, 0, 5, 0);
    open.StartFigure();
    open.AddLine(10, 0, 15, 0);
    // A figure started anew leaves the one before open.
    EXPECT_EQ((ByteArray{Start, Line, Start, Line}), Types(open));
    ASSERT_TRUE(open.CloseAllFigures());
    EXPECT_EQ(Line | Closed, Types(open)[1]);
}

TEST(GraphicsPath, ReverseTurnsThePointsAround)
{
    GraphicsPath path;
    path.Create();
    // Three different points, so that the last one after the reversal, (0, 0), can't be mistaken
    // for the old last one, (3, 4).
    path.AddLines({{0, 0}, {1, 2}, {3, 4}});
    ASSERT_TRUE(path.Reverse());
    const PointF last = path.GetLastPoint();
    EXPECT_EQ(0.0f, last.X);
    EXPECT_EQ(0.0f, last.Y);
}

TEST(GraphicsPath, ResetEmptiesThePathAndKeepsIt)
{
    GraphicsPath path;
    path.Create(G::FillModeWinding);
    path.AddRectangle(0, 0, 4, 4);
    // The handle is kept to show that Reset empties the native path in place. Code that holds the
    // handle, such as another wrapper set to it, can go on using it.
    void* native = path.GetHandle();
    ASSERT_TRUE(path.Reset());
    EXPECT_EQ(native, path.GetHandle());
    EXPECT_EQ(0, path.GetPointCount());
}

TEST(GraphicsPath, AddPathStartsAFigureUnlessToldToConnect)
{
    GraphicsPath second;
    second.Create();
    second.AddLine(10, 0, 20, 0);
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> add;
        // The type of the added path's first point, the third of four. Start means that it opens a
        // figure of its own; Line means that it is joined to the first path by a line from (5, 0)
        // to (10, 0).
        std::uint8_t joined;
    } cases[] = {
        {"connect left out", [&](GraphicsPath& p) { return p.AddPath(second); }, Start},
        {"connect false", [&](GraphicsPath& p) { return p.AddPath(second, false); }, Start},
        {"connect true", [&](GraphicsPath& p) { return p.AddPath(second, true); }, Line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        path.AddLine(0, 0, 5, 0);
        ASSERT_TRUE(c.add(path));
        const ByteArray types = Types(path);
        ASSERT_EQ(4u, types.size());
        EXPECT_EQ(c.joined, types[2]);
    }
}

TEST(GraphicsPath, TransformAndFlattenApplyTheMatrix)
{
    Matrix matrix;
    // Scales by 2 and then shifts by 1, so (10, 10) becomes 10 * 2 + 1 = 21 in both directions.
    // Shifting first would give 22, so the expected value settles the order as well. A straight
    // line has no curve to flatten, which leaves the matrix as the one thing Flatten can change
    // here.
    matrix.CreateFromElements(2, 0, 0, 2, 1, 1);
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> apply;
    } cases[] = {
        {"Transform", [&](GraphicsPath& p) { return p.Transform(matrix); }},
        {"Flatten", [&](GraphicsPath& p) { return p.Flatten(&matrix); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        path.AddLine(0, 0, 10, 10);
        ASSERT_TRUE(c.apply(path));
        const PointF last = path.GetLastPoint();
        EXPECT_EQ(21.0f, last.X);
        EXPECT_EQ(21.0f, last.Y);
    }
}

// Flattening an ellipse: a coarser flatness gives fewer points, and leaving it out is 0.25.
TEST(GraphicsPath, FlatnessLeftOutIsAQuarter)
{
    // Builds a new ellipse for each call because Flatten and Widen change the path they are called
    // on. The check inside is an EXPECT, since an ASSERT returns without a value and this lambda
    // returns a count.
    const auto flattened = [](const std::function<bool(GraphicsPath&)>& flatten) {
        GraphicsPath path;
        path.Create();
        path.AddEllipse(0, 0, 200, 100);
        EXPECT_TRUE(flatten(path));
        return path.GetPointCount();
    };
    const int leftOut = flattened([](GraphicsPath& p) { return p.Flatten(); });
    EXPECT_EQ(flattened([](GraphicsPath& p) { return p.Flatten(nullptr, 0.25f); }), leftOut);
    EXPECT_LT(flattened([](GraphicsPath& p) { return p.Flatten(nullptr, 1.0f); }), leftOut);
    // 13 is the number of points the ellipse has as Bézier segments. More than that shows that the
    // curve was really broken up into lines, and that the counts compared above are not those of
    // an unchanged path.
    EXPECT_GT(leftOut, 13);

    Pen pen;
    pen.Create(Black, 3);
    // Widen takes the matrix between the pen and the flatness, hence the null in the calls that
    // name a flatness.
    const int widened = flattened([&](GraphicsPath& p) { return p.Widen(pen); });
    EXPECT_EQ(flattened([&](GraphicsPath& p) { return p.Widen(pen, nullptr, 0.25f); }), widened);
    EXPECT_LT(flattened([&](GraphicsPath& p) { return p.Widen(pen, nullptr, 1.0f); }), widened);
}

TEST(GraphicsPath, WidenedLineCoversThePensWidthOnly)
{
    GraphicsPath path;
    path.Create();
    path.AddLine(0, 10, 20, 10);
    Pen pen;
    pen.Create(Black, 4);
    ASSERT_TRUE(path.Widen(pen));
    // The pen of width 4 covers y from 8 to 12 around the line at 10, so 11 is inside and 14 is
    // not. Before widening, a lone line has no area that a point could lie in.
    EXPECT_TRUE(path.IsVisible(10, 11));
    EXPECT_FALSE(path.IsVisible(10, 14));
    // The width stays 20: the pen's default caps are flat and add nothing beyond the ends of the
    // line.
    ExpectRect({0, 8, 20, 4}, path.GetBounds(), 0.5f);

    // The matrix moves the line before it is widened by a pen in pixels.
    GraphicsPath moved;
    moved.Create();
    moved.AddLine(0, 10, 20, 10);
    Pen pixels;
    pixels.Create(Black, 4, G::UnitPixel);
    Matrix shift;
    shift.CreateFromElements(1, 0, 0, 1, 5, 7);
    ASSERT_TRUE(moved.Widen(pixels, &shift));
    // The line at y = 10 moves to 17 and is then widened by 2 to either side, from 15 to 19; x
    // runs from 5 to 25.
    ExpectRect({5, 15, 20, 4}, moved.GetBounds(), 0.5f);
}

// The rectangle (2, 2, 20, 6) is wide and low: a point with its coordinates swapped lies
// elsewhere. Points on an edge are asked about the outline only.
TEST(GraphicsPath, HitTestsWithAndWithoutAGraphics)
{
    Surface surface(32);
    GraphicsPath path;
    path.Create();
    path.AddRectangle(2, 2, 20, 6);
    Pen pen;
    pen.Create(Black, 2);
    const struct {
        float x;
        float y;
        bool onEdge;
        bool inside;
        // The rectangle spans x from 2 to 22 and y from 2 to 8. (22, 5) is on its right edge and
        // (12, 2) on its top edge. (2, 12) is the second of these swapped, and lies well below the
        // outline, which a pen of width 2 takes down to 9.
        bool onOutline;
    } cases[] = {{15, 5, false, true, false},
                 {5, 15, false, false, false},
                 {22, 5, true, false, true},
                 {12, 2, true, false, true},
                 {2, 12, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // The coordinates in the table are whole numbers, so the integer twins are asked about
        // exactly the same point.
        const int x = static_cast<int>(c.x);
        const int y = static_cast<int>(c.y);
        if (!c.onEdge) {
            EXPECT_EQ(c.inside, path.IsVisible(c.x, c.y));
            EXPECT_EQ(c.inside, path.IsVisible(c.x, c.y, &surface.graphics));
            EXPECT_EQ(c.inside, path.IsVisibleI(x, y));
            EXPECT_EQ(c.inside, path.IsVisibleI(x, y, &surface.graphics));
        }
        EXPECT_EQ(c.onOutline, path.IsOutlineVisible(c.x, c.y, pen));
        EXPECT_EQ(c.onOutline, path.IsOutlineVisible(c.x, c.y, pen, &surface.graphics));
        EXPECT_EQ(c.onOutline, path.IsOutlineVisibleI(x, y, pen));
        EXPECT_EQ(c.onOutline, path.IsOutlineVisibleI(x, y, pen, &surface.graphics));
    }

    // With a graphics the point is in device coordinates: scaled by 2, the rectangle covers
    // (4, 4, 40, 12) there.
    surface.graphics.ScaleTransform(2, 2);
    // In the path's own coordinates 30 lies beyond the right edge at 22. Through the graphics the
    // point goes back to (15, 5), which is inside. The same point with both answers shows that the
    // graphics is really used.
    EXPECT_FALSE(path.IsVisible(30, 10));
    EXPECT_TRUE(path.IsVisible(30, 10, &surface.graphics));
    EXPECT_TRUE(path.IsVisibleI(30, 10, &surface.graphics));
    // The same for the outline: (44, 8) goes back to (22, 4), on the right edge, while without the
    // graphics it is far outside.
    EXPECT_FALSE(path.IsOutlineVisible(44, 8, pen));
    EXPECT_TRUE(path.IsOutlineVisible(44, 8, pen, &surface.graphics));
    EXPECT_TRUE(path.IsOutlineVisibleI(44, 8, pen, &surface.graphics));
}

// The text outline: "宋体" has two characters, so twice the width of "宋" at the same size.
TEST(GraphicsPath, AddStringOutlinesTheWholeTextAtItsEmSize)
{
    FontFamily family;
    ASSERT_TRUE(family.CreateFromName("宋体"));
    StringFormat format;
    format.Create();
    // Layout and format are both given because Wine refuses a text without either. The empty
    // braces between them are the style, which is then regular. The layout starts at 0, so the
    // outline's position counts from the start of the text.
    const auto bounds = [&](const char* text, int emSize) {
        GraphicsPath path;
        path.Create();
        EXPECT_TRUE(path.AddString(text, family, emSize, RectF{0, 0, 200, 100}, {}, &format));
        EXPECT_GT(path.GetPointCount(), 0);
        return path.GetBounds();
    };
    const RectF one = bounds("宋", 12);
    const RectF two = bounds("宋体", 12);
    const RectF large = bounds("宋", 24);
    ASSERT_GT(one.Width, 0.0f);
    // Compares right edges and not widths. Outlines leave out the blank space beside a character,
    // so the width of two, which includes the gap between them, is not twice the width of one.
    // Measured from the layout's left edge at 0, the ratio comes close to 2, and the tolerance
    // leaves room for the different shapes of the two characters.
    EXPECT_NEAR(2.0f, (two.X + two.Width) / (one.X + one.Width), 0.25f);
    // The same character at 12 and 24 keeps its shape, so this ratio can be held to a closer
    // tolerance.
    EXPECT_NEAR(2.0f, large.Height / one.Height, 0.1f);
    EXPECT_LE(one.Height, 12.5f);
    family.Delete();
}

TEST(GraphicsPath, AddStringPlacesTheTextInItsLayoutAndFormat)
{
    FontFamily family;
    family.CreateFromName("宋体");
    StringFormat leading;
    leading.Create();
    StringFormat centred;
    centred.Create();
    centred.SetAlignment(G::StringAlignmentCenter);
    const RectF layout = {100, 50, 200, 40};
    const Rect layoutI = {100, 50, 200, 40};
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> add;
        // The range the outline has to stay within. Leading text begins at the layout's left edge,
        // 100. Centred text lies around 100 + 200 / 2 = 200, so 185 to 215 leaves 15 to either
        // side, enough for the bold letter too. The two ranges don't overlap, so an alignment that
        // is lost can't pass.
        float left;
        float right;
    } cases[] = {
        {"leading", [&](GraphicsPath& p) { return p.AddString("W", family, 10, layout, {}, &leading); }, 100, 120},
        {"integer layout", [&](GraphicsPath& p) { return p.AddStringI("W", family, 10, layoutI, {}, &leading); }, 100,
         120},
        {"centred", [&](GraphicsPath& p) { return p.AddString("W", family, 10, layout, {}, &centred); }, 185, 215},
        {"bold and centred",
         [&](GraphicsPath& p) { return p.AddStringI("W", family, 10, layoutI, G::FontStyleBold, &centred); }, 185,
         215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        ASSERT_TRUE(c.add(path));
        const RectF bounds = path.GetBounds();
        EXPECT_GE(bounds.X, c.left);
        EXPECT_LE(bounds.X + bounds.Width, c.right);
        EXPECT_GE(bounds.Y, 50.0f);
    }
    family.Delete();
}

// Left out, the layout goes as no rectangle, the format as none and the style as regular.
TEST(GraphicsPath, AddStringHandsGdiplusNoLayoutNoFormatAndTheRegularStyleWhenLeftOut)
{
    FontFamily family;
    family.CreateFromName("宋体");
    StringFormat format;
    format.Create();
    GraphicsPath path;
    path.Create();
    {
        STAND_IN(addString, GdipAddPathString);
        path.AddString("W", family, 10);
        // The names follow the flat function's order, in which the style comes before the size and
        // the layout after it. The wrapper takes size, layout and style instead, so this is where
        // a mix-up between the two orders would show. The text arrives as wide characters, with
        // its length counted without the terminator.
        const auto [native, text, length, familyGiven, style, emSize, layout, formatGiven] = addString.Only();
        EXPECT_EQ(path.GetHandle(), native);
        EXPECT_EQ(L"W", text);
        EXPECT_EQ(1, length);
        EXPECT_EQ(family.GetHandle(), familyGiven);
        EXPECT_EQ(G::FontStyleRegular, style);
        EXPECT_EQ(10.0f, emSize);
        EXPECT_EQ(nullptr, layout);
        EXPECT_EQ(nullptr, formatGiven);
    }
    {
        STAND_IN(addStringI, GdipAddPathStringI);
        // Leaves out the layout in the middle while giving the arguments after it: the null must
        // stay in the layout's place, and style and format must still reach theirs.
        path.AddStringI("W", family, 10, {}, G::FontStyleItalic, &format);
        const auto [native, text, length, familyGiven, style, emSize, layout, formatGiven] = addStringI.Only();
        EXPECT_EQ(G::FontStyleItalic, style);
        EXPECT_EQ(nullptr, layout);
        EXPECT_EQ(format.GetHandle(), formatGiven);
    }
    family.Delete();
}

// Wine refuses a text without a layout or a format; the path then stays as it was.
TEST(GraphicsPath, AddStringWithTheLayoutOrFormatLeftOutIsRefusedUnderWine)
{
    // Has to come first: the skip leaves the test at once, before a family or a format is created.
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "Wine's own refusal";
    FontFamily family;
    family.CreateFromName("宋体");
    StringFormat format;
    format.Create();
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> add;
    } cases[] = {
        {"both left out", [&](GraphicsPath& p) { return p.AddString("W", family, 10); }},
        {"format left out", [&](GraphicsPath& p) { return p.AddString("W", family, 10, RectF{0, 0, 50, 50}); }},
        {"layout left out", [&](GraphicsPath& p) { return p.AddStringI("W", family, 10, {}, {}, &format); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        EXPECT_FALSE(c.add(path));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(0, path.GetPointCount());
    }
    family.Delete();
}

TEST(GraphicsPath, AddStringWithoutAFamilyIsRefused)
{
    FontFamily none;
    GraphicsPath path;
    path.Create();
    StringFormat format;
    format.Create();
    // Layout and format are supplied so that the family is the one thing lacking. Without them
    // Wine would answer with the same InvalidParameter for another reason.
    EXPECT_FALSE(path.AddString("A", none, 12, RectF{0, 0, 50, 50}, {}, &format));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(0, path.GetPointCount());
}

TEST(GraphicsPath, OutlineAndWarpReportWhatGdiplusAnswered)
{
    const struct {
        const char* name;
        std::function<bool(GraphicsPath&)> apply;
    } cases[] = {
        {"Outline", [](GraphicsPath& p) { return p.Outline(); }},
        {"Warp", [](GraphicsPath& p) { return p.Warp({{0, 0}, {20, 0}, {0, 20}, {20, 20}}, RectF{0, 0, 10, 10}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        path.Create();
        path.AddRectangle(0, 0, 10, 10);
        // The result is kept and judged below, because the right answer depends on the platform:
        // true under Windows, false with NotImplemented under Wine.
        const bool applied = c.apply(path);
        if (TestSupport::RunningUnderWine()) {
            // Wine has neither.
            EXPECT_FALSE(applied);
            EXPECT_EQ(G::NotImplemented, LastStatus);
        } else {
            EXPECT_TRUE(applied);
        }
    }
}

// Wine has neither: what reaches GDI+ is all there is to see. The source goes member by
// member after the destination; the mode and the flatness left out are perspective and 0.25.
TEST(GraphicsPath, WarpAndOutlineHandGdiplusTheirArgumentsInItsOrder)
{
    GraphicsPath path;
    path.Create();
    path.AddRectangle(0, 0, 10, 10);
    Matrix matrix;
    matrix.Create();
    // One corner for each corner of the source rectangle: top left, top right, bottom left, bottom
    // right. This is not the order round the edge in which AddRectangle stores its points.
    const std::vector<PointF> corners = {{0, 0}, {20, 0}, {0, 20}, {20, 20}};
    {
        STAND_IN(warp, GdipWarpPath);
        path.Warp(corners, RectF{1, 2, 3, 4});
        path.Warp(corners, RectF{1, 2, 3, 4}, &matrix, G::WarpModeBilinear, 0.5f);
        // Both calls must have been recorded before they are picked out by index: the first shows
        // the defaults, the second the values given.
        ASSERT_EQ(2u, warp.Calls().size());
        const auto [native, noMatrix, points, count, x, y, width, height, mode, flatness] = warp.Calls()[0];
        EXPECT_EQ(path.GetHandle(), native);
        EXPECT_EQ(nullptr, noMatrix);
        // The same address is expected, so the points go to GDI+ without being copied. Both are
        // compared as plain addresses, whatever the two pointer types are.
        EXPECT_EQ(static_cast<const void*>(corners.data()), points);
        EXPECT_EQ(4, count);
        // Four different values, so that a swap of position and size, or of x and y, can't go
        // unseen.
        EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), (std::vector<float>{x, y, width, height}));
        EXPECT_EQ(G::WarpModePerspective, mode);
        EXPECT_EQ(0.25f, flatness);
        const auto [native2, givenMatrix, points2, count2, x2, y2, width2, height2, mode2, flatness2] =
            warp.Calls()[1];
        EXPECT_EQ(matrix.GetHandle(), givenMatrix);
        EXPECT_EQ(G::WarpModeBilinear, mode2);
        EXPECT_EQ(0.5f, flatness2);
    }
    {
        STAND_IN(outline, GdipWindingModeOutline);
        path.Outline();
        path.Outline(&matrix, 2.0f);
        ASSERT_EQ(2u, outline.Calls().size());
        // The null is cast because make_tuple would otherwise give that member the type nullptr_t
        // instead of a matrix pointer. The comparison covers all the arguments at once.
        EXPECT_EQ(std::make_tuple(Native(path), static_cast<G::GpMatrix*>(nullptr), 0.25f), outline.Calls()[0]);
        EXPECT_EQ(std::make_tuple(Native(path), Native(matrix), 2.0f), outline.Calls()[1]);
    }
}

TEST(GraphicsPath, CloneIsAnIndependentCopy)
{
    GraphicsPath source;
    source.Create(G::FillModeWinding);
    source.AddLine(0, 0, 3, 3);
    GraphicsPath clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    EXPECT_EQ(G::FillModeWinding, clone.GetFillMode());
    // Changes the clone alone: it goes from 2 points to 4 while the source stays at 2, which it
    // couldn't if the two shared a native path.
    clone.AddLine(5, 5, 9, 9);
    EXPECT_EQ(2, source.GetPointCount());
    EXPECT_EQ(4, clone.GetPointCount());

    GraphicsPath empty;
    // A failed Clone sets the target's handle to null but doesn't delete the native path it held.
    // The test therefore keeps the pointer and frees it itself, and the Ok from GdipDeletePath
    // shows that the path was still alive. Whoever clones into a path already in use has to see to
    // the former one.
    auto* former = static_cast<G::GpPath*>(clone.GetHandle());
    EXPECT_FALSE(empty.Clone(clone));
    EXPECT_EQ(nullptr, clone.GetHandle());
    EXPECT_EQ(G::Ok, Flat::GdipDeletePath(former));
}

TEST(GraphicsPath, EmptyPathAsksGdiplusAndDeleteMakesNoCall)
{
    GraphicsPath empty;
    LastStatus = Untouched;
    // The wrapper doesn't check for a null handle itself: the call goes through, and the refusal
    // is GDI+'s own.
    EXPECT_FALSE(empty.AddLine(0, 0, 1, 1));
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    // A failed count comes back as 0, the same as for a path that has no points, so the status is
    // what tells the two apart.
    EXPECT_EQ(0, empty.GetPointCount());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    // Here the null handle is caught before GDI+ is reached: the result is false and the status
    // keeps the value it was set to.
    EXPECT_FALSE(empty.Delete());
    EXPECT_EQ(Untouched, LastStatus);

    GraphicsPath path;
    path.Create();
    EXPECT_TRUE(path.Delete());
    // The handle is cleared after the deletion, so a second Delete would find nothing and make no
    // call.
    EXPECT_EQ(nullptr, path.GetHandle());
}

TEST(GraphicsPath, DetachedPathOutlivesItsAdopter)
{
    GraphicsPath owner;
    owner.Create();
    {
        GraphicsPath adopter;
        // Both wrappers now hold the same native path, so the line added through the adopter is
        // among the points the owner counts later.
        adopter.SetHandle(owner.GetHandle());
        adopter.AddLine(0, 0, 1, 1);
        // Lets go of the path without deleting it. This has to happen before the block ends and
        // the adopter is destroyed, so that the owner is the one holder left.
        adopter.SetHandle(nullptr);
    }
    EXPECT_EQ(2, owner.GetPointCount());
    EXPECT_EQ(G::Ok, LastStatus);
}

} // namespace
