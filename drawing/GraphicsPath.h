#pragma once
// A GDI+ path: figures of lines, curves, shapes and text outlines. Enumerations go to GDI+ as
// ints in its own numbering (FillMode, WarpMode, FontStyle); left out, the fill mode is
// FillModeAlternate (0), the warp mode WarpModePerspective (0), a style FontStyleRegular (0)
// and a flatness 0.25, while a given 0 stays 0. An optional matrix, pen, format or graphics
// left out goes to GDI+ as null. Angles are in degrees and stay reals in the integer operations.

#include "drawing/FontFamily.h"
#include "drawing/GdipObject.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"

#include <vector>

namespace Drawing {

// Hit tests take a graphics context, whose header comes to need ours.
class Graphics;

// The points of a path and one PathPointType byte for each.
struct PathData {
    std::int32_t Count = 0;
    std::vector<PointF> Points;
    ByteArray Types;
};

class GraphicsPath final : public GdipObject {
public:
    using NativeType = Gdiplus::GpPath;

    // GDI+'s own default flatness: how far a flattened curve may stray from the true one.
    static constexpr float DefaultFlatness = 0.25f;

    ~GraphicsPath() override { Delete(); }

    virtual bool Delete() { return Deletion(path_, Flat::GdipDeletePath); }
    virtual bool Create(Optional<int> fillMode = {})
    { return Creation(path_, Flat::GdipCreatePath, fillMode.Or(Gdiplus::FillModeAlternate), Out); }
    // Point i has type byte i; sequences of different lengths give the shorter one's count.
    virtual bool CreateFromPoints(const std::vector<PointF>& points, const ByteArray& types,
                                  Optional<int> fillMode = {})
    {
        return Creation(path_, Flat::GdipCreatePath2, points, types, ShorterLength(points, types),
                        fillMode.Or(Gdiplus::FillModeAlternate), Out);
    }
    virtual bool CreateFromPointsI(const std::vector<Point>& points, const ByteArray& types,
                                   Optional<int> fillMode = {})
    {
        return Creation(path_, Flat::GdipCreatePath2I, points, types, ShorterLength(points, types),
                        fillMode.Or(Gdiplus::FillModeAlternate), Out);
    }
    virtual bool Clone(GraphicsPath& target) { return IntoObject(target, Flat::GdipClonePath, path_, Out); }
    virtual bool Reset() { return Action(Flat::GdipResetPath, path_); }
    virtual int GetFillMode() { return Get<int>(Flat::GdipGetPathFillMode, path_, Out); }
    virtual bool SetFillMode(int fillMode) { return Action(Flat::GdipSetPathFillMode, path_, fillMode); }
    // Count is written only when the data came; a path without points empties both sequences
    // and answers false.
    virtual bool GetPathData(PathData& data);
    // With the count left out, the path's own point count; none, or a refused count query,
    // leaves the sequence as it was and answers false. A given count sizes the sequence as it
    // stands, a negative one is refused with InvalidParameter.
    virtual bool GetPathTypes(ByteArray& types, Optional<int> count = {});
    virtual bool GetPathPoints(std::vector<PointF>& points, Optional<int> count = {});
    virtual bool StartFigure() { return Action(Flat::GdipStartPathFigure, path_); }
    virtual bool CloseFigure() { return Action(Flat::GdipClosePathFigure, path_); }
    virtual bool CloseAllFigures() { return Action(Flat::GdipClosePathFigures, path_); }
    virtual bool SetMarker() { return Action(Flat::GdipSetPathMarker, path_); }
    virtual bool ClearMarkers() { return Action(Flat::GdipClearPathMarkers, path_); }
    virtual bool Reverse() { return Action(Flat::GdipReversePath, path_); }
    virtual PointF GetLastPoint() { return Get<PointF>(Flat::GdipGetPathLastPoint, path_, Out); }

    virtual bool AddLine(float x1, float y1, float x2, float y2)
    { return Action(Flat::GdipAddPathLine, path_, x1, y1, x2, y2); }
    virtual bool AddLineI(int x1, int y1, int x2, int y2)
    { return Action(Flat::GdipAddPathLineI, path_, x1, y1, x2, y2); }
    virtual bool AddLines(const std::vector<PointF>& points)
    { return Action(Flat::GdipAddPathLine2, path_, points, points.size()); }
    virtual bool AddLinesI(const std::vector<Point>& points)
    { return Action(Flat::GdipAddPathLine2I, path_, points, points.size()); }
    virtual bool AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipAddPathArc, path_, x, y, width, height, startAngle, sweepAngle); }
    virtual bool AddArcI(int x, int y, int width, int height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipAddPathArcI, path_, x, y, width, height, startAngle, sweepAngle); }
    virtual bool AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
    { return Action(Flat::GdipAddPathBezier, path_, x1, y1, x2, y2, x3, y3, x4, y4); }
    virtual bool AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    { return Action(Flat::GdipAddPathBezierI, path_, x1, y1, x2, y2, x3, y3, x4, y4); }
    virtual bool AddBeziers(const std::vector<PointF>& points)
    { return Action(Flat::GdipAddPathBeziers, path_, points, points.size()); }
    virtual bool AddBeziersI(const std::vector<Point>& points)
    { return Action(Flat::GdipAddPathBeziersI, path_, points, points.size()); }
    virtual bool AddCurve(const std::vector<PointF>& points)
    { return Action(Flat::GdipAddPathCurve, path_, points, points.size()); }
    virtual bool AddCurveTension(const std::vector<PointF>& points, float tension)
    { return Action(Flat::GdipAddPathCurve2, path_, points, points.size(), tension); }
    // GDI+ takes the count right after the points.
    virtual bool AddCurveSegment(const std::vector<PointF>& points, int offset, int numberOfSegments, float tension)
    { return Action(Flat::GdipAddPathCurve3, path_, points, points.size(), offset, numberOfSegments, tension); }
    virtual bool AddCurveI(const std::vector<Point>& points)
    { return Action(Flat::GdipAddPathCurveI, path_, points, points.size()); }
    virtual bool AddCurveTensionI(const std::vector<Point>& points, float tension)
    { return Action(Flat::GdipAddPathCurve2I, path_, points, points.size(), tension); }
    virtual bool AddCurveSegmentI(const std::vector<Point>& points, int offset, int numberOfSegments, float tension)
    { return Action(Flat::GdipAddPathCurve3I, path_, points, points.size(), offset, numberOfSegments, tension); }
    virtual bool AddClosedCurve(const std::vector<PointF>& points)
    { return Action(Flat::GdipAddPathClosedCurve, path_, points, points.size()); }
    virtual bool AddClosedCurveTension(const std::vector<PointF>& points, float tension)
    { return Action(Flat::GdipAddPathClosedCurve2, path_, points, points.size(), tension); }
    virtual bool AddClosedCurveI(const std::vector<Point>& points)
    { return Action(Flat::GdipAddPathClosedCurveI, path_, points, points.size()); }
    virtual bool AddClosedCurveTensionI(const std::vector<Point>& points, float tension)
    { return Action(Flat::GdipAddPathClosedCurve2I, path_, points, points.size(), tension); }
    virtual bool AddRectangle(float x, float y, float width, float height)
    { return Action(Flat::GdipAddPathRectangle, path_, x, y, width, height); }
    virtual bool AddRectangles(const std::vector<RectF>& rects)
    { return Action(Flat::GdipAddPathRectangles, path_, rects, rects.size()); }
    virtual bool AddRectangleI(int x, int y, int width, int height)
    { return Action(Flat::GdipAddPathRectangleI, path_, x, y, width, height); }
    virtual bool AddRectanglesI(const std::vector<Rect>& rects)
    { return Action(Flat::GdipAddPathRectanglesI, path_, rects, rects.size()); }
    virtual bool AddEllipse(float x, float y, float width, float height)
    { return Action(Flat::GdipAddPathEllipse, path_, x, y, width, height); }
    virtual bool AddEllipseI(int x, int y, int width, int height)
    { return Action(Flat::GdipAddPathEllipseI, path_, x, y, width, height); }
    virtual bool AddPieI(int x, int y, int width, int height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipAddPathPieI, path_, x, y, width, height, startAngle, sweepAngle); }
    virtual bool AddPolygon(const std::vector<PointF>& points)
    { return Action(Flat::GdipAddPathPolygon, path_, points, points.size()); }
    virtual bool AddPolygonI(const std::vector<Point>& points)
    { return Action(Flat::GdipAddPathPolygonI, path_, points, points.size()); }
    virtual bool AddPath(const GraphicsPath& path, Optional<bool> connect = {})
    { return Action(Flat::GdipAddPathPath, path_, path, connect.Or(false)); }
    // The outline of the text; the em size goes to GDI+ as a real, a layout left out as no
    // rectangle at all.
    virtual bool AddString(const char* text, const FontFamily& family, int emSize, Optional<RectF> layout = {},
                           Optional<int> style = {}, const StringFormat* format = nullptr);
    virtual bool AddStringI(const char* text, const FontFamily& family, int emSize, Optional<Rect> layout = {},
                            Optional<int> style = {}, const StringFormat* format = nullptr);

    virtual bool Transform(const Matrix& matrix) { return Action(Flat::GdipTransformPath, path_, matrix); }
    virtual bool Flatten(const Matrix* matrix = nullptr, Optional<float> flatness = {})
    { return Action(Flat::GdipFlattenPath, path_, matrix, flatness.Or(DefaultFlatness)); }
    virtual bool Widen(const Pen& pen, const Matrix* matrix = nullptr, Optional<float> flatness = {})
    { return Action(Flat::GdipWidenPath, path_, pen, matrix, flatness.Or(DefaultFlatness)); }
    virtual bool Outline(const Matrix* matrix = nullptr, Optional<float> flatness = {})
    { return Action(Flat::GdipWindingModeOutline, path_, matrix, flatness.Or(DefaultFlatness)); }
    // GDI+ takes the matrix first and the source rectangle member by member.
    virtual bool Warp(const std::vector<PointF>& destination, const RectF& source, const Matrix* matrix = nullptr,
                      Optional<int> warpMode = {}, Optional<float> flatness = {})
    {
        return Action(Flat::GdipWarpPath, path_, matrix, destination, destination.size(), source.X, source.Y,
                      source.Width, source.Height, warpMode.Or(Gdiplus::WarpModePerspective),
                      flatness.Or(DefaultFlatness));
    }
    virtual int GetPointCount() { return Get(Flat::GdipGetPointCount, path_, Out); }
    // GDI+ takes the bounds before the matrix and the pen.
    virtual RectF GetBounds(const Matrix* matrix = nullptr, const Pen* pen = nullptr)
    { return Get<RectF>(Flat::GdipGetPathWorldBounds, path_, Out, matrix, pen); }
    virtual bool IsVisible(float x, float y, const Graphics* graphics = nullptr);
    virtual bool IsVisibleI(int x, int y, const Graphics* graphics = nullptr);
    virtual bool IsOutlineVisible(float x, float y, const Pen& pen, const Graphics* graphics = nullptr);
    virtual bool IsOutlineVisibleI(int x, int y, const Pen& pen, const Graphics* graphics = nullptr);

protected:
    void StoreHandle(Handle handle) override { path_ = static_cast<Gdiplus::GpPath*>(handle); }

private:
    // How many elements GetPathTypes and GetPathPoints fill; false when there is nothing to.
    bool ElementsToFill(Optional<int> count, INT& elements);
    template<class Layout, class F>
    bool AddText(F function, const char* text, const FontFamily& family, int emSize, const Optional<Layout>& layout,
                 Optional<int> style, const StringFormat* format);

    Gdiplus::GpPath* path_ = nullptr;
};

} // namespace Drawing
