/*
 * Draws through one native GDI+ context, from creating it on a window, device context or image to
 * setting its state, drawing, clipping and playing metafiles. A From... call puts the handle into
 * graphics_, which the operations then pass to the flat functions, leaving the last answer in
 * LastStatus. Operations that act return whether GDI+ said Ok; getters return the value itself, so
 * after a zero or a false only LastStatus tells a real value from a refusal. Transform, clip and
 * modes are shared state: they affect later drawing until they are changed, or put back by Restore
 * or EndContainer.
 */
#pragma once
// A GDI+ graphics context: the surface of a window, a device context or an image. The window,
// device context or image stays the caller's and must outlive the context.
//
// Enumerations go to GDI+ as ints in its own numbering; an order left out is
// MatrixOrderPrepend (0), a combine mode left out CombineModeReplace (0), a fill mode left out
// FillModeAlternate (0) and an image's unit left out UnitPixel (2), while a given 0 stays 0. A
// format, matrix or image attributes left out go to GDI+ as null. Tokens of saved states and
// containers are GDI+'s own and mean nothing to us. Pens, brushes, fonts, images and the rest
// are only read while drawing: they stay the caller's.

#include "drawing/Brush.h"
#include "drawing/CachedBitmap.h"
#include "drawing/Font.h"
#include "drawing/GdipObject.h"
#include "drawing/Image.h"
#include "drawing/ImageAttributes.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"

#include <array>
#include <memory>
#include <vector>

namespace Drawing {

// Paths and regions take a Graphics in their own operations: the operations here that take one of
// them are defined in Graphics.cpp, so that neither header needs the other.
class GraphicsPath;
// The incomplete type is enough to declare a vector of unique_ptr<Region>, but a caller that
// creates or destroys such a vector must include Region.h.
class Region;

// GDI+'s EnumerateMetafileProc: called for each record of a metafile, with the callback data
// it was given; answers TRUE to go on.
using MetafileCallback = Gdiplus::EnumerateMetafileProc;

// Holds at most one native context, in two copies kept equal: the root's handle and the typed
// graphics_. Before a From... call and after Delete both are null, and an operation called then
// still goes to GDI+, with a null context.
class Graphics final : public GdipObject {
public:
    using NativeType = Gdiplus::GpGraphics;

    // The root's destructor releases nothing, so the context has to go here, while this class's
    // StoreHandle still exists. Deleting a held context writes LastStatus: read the answer of a
    // draw before the Graphics goes out of scope.
    ~Graphics() override { Delete(); }

    // Call it before a second From... on the same object, because Creation overwrites graphics_
    // without releasing the context already there. False means that nothing was held or that GDI+
    // refused; only the latter writes LastStatus.
    virtual bool Delete() { return Deletion(graphics_, Flat::GdipDeleteGraphics); }
    virtual bool FromHWND(HWND window, Optional<bool> useICM = {})
    {
        // Colour management is chosen by calling another flat function, not by a parameter, and it
        // is fixed for the life of the context.
        if (useICM.Or(false)) return Creation(graphics_, Flat::GdipCreateFromHWNDICM, window, Out);
        return Creation(graphics_, Flat::GdipCreateFromHWND, window, Out);
    }
    // Whether a device was given decides, not its value: a given 0 still goes through
    // GdipCreateFromHDC2.
    virtual bool FromHDC(HDC hdc, Optional<HANDLE> device = {})
    {
        // The Optional is handed on as it is; the argument conversion takes the HANDLE out of it.
        if (device.Given()) return Creation(graphics_, Flat::GdipCreateFromHDC2, hdc, device, Out);
        return Creation(graphics_, Flat::GdipCreateFromHDC, hdc, Out);
    }
    // GDI+ refuses an image with an indexed (palette) pixel format, so such a bitmap has to be
    // converted before it can be drawn on.
    virtual bool FromImage(const Image& image)
    { return Creation(graphics_, Flat::GdipGetImageGraphicsContext, image, Out); }
    // Lends the device context behind the context; give it back before drawing here again.
    virtual HDC GetHDC() { return Get(Flat::GdipGetDC, graphics_, Out); }
    // Takes the very handle that GetHDC answered. Between the two calls GDI+ answers ObjectBusy
    // (4) to other operations on this context, so the pair must be matched on every path out of
    // the caller.
    virtual bool ReleaseHDC(HDC hdc) { return Action(Flat::GdipReleaseDC, graphics_, hdc); }

    // Get<int> gives GDI+ the address of an int where it writes an enumeration of the same size.
    // The 0 that follows a refusal is also SourceOver, so check LastStatus where the difference
    // matters. The other mode getters work the same way.
    virtual int GetCompositingMode() { return Get<int>(Flat::GdipGetCompositingMode, graphics_, Out); }
    // SourceOver (0) blends by alpha; SourceCopy (1) replaces the pixels, alpha included, so
    // drawing a transparent colour with it erases.
    virtual bool SetCompositingMode(int mode) { return Action(Flat::GdipSetCompositingMode, graphics_, mode); }
    // GDI+ writes two values here, so there is no single Out: the addresses of the caller's
    // variables go as plain arguments. Read them only after a true answer.
    virtual bool GetRenderingOrigin(int& x, int& y) { return Action(Flat::GdipGetRenderingOrigin, graphics_, &x, &y); }
    // The origin fixes where hatch patterns and dithering start. Move it along with scrolled
    // content, or a hatched area redrawn in pieces shows seams.
    virtual bool SetRenderingOrigin(int x, int y) { return Action(Flat::GdipSetRenderingOrigin, graphics_, x, y); }
    virtual int GetCompositingQuality() { return Get<int>(Flat::GdipGetCompositingQuality, graphics_, Out); }
    // Governs how carefully colours are blended, so it matters for drawing with SourceOver, not
    // for SourceCopy.
    virtual bool SetCompositingQuality(int quality)
    { return Action(Flat::GdipSetCompositingQuality, graphics_, quality); }
    // Acts on the edges of lines, curves and filled shapes. Text follows SetTextRenderingHint and
    // scaled images SetInterpolationMode, so each of the three has to be set for its own kind of
    // drawing.
    virtual bool SetSmoothingMode(int mode) { return Action(Flat::GdipSetSmoothingMode, graphics_, mode); }
    virtual int GetSmoothingMode() { return Get<int>(Flat::GdipGetSmoothingMode, graphics_, Out); }
    // 0 is SystemDefault, which follows the user's font smoothing setting, so the same drawing can
    // look different on two machines; another hint fixes the method.
    virtual bool SetTextRenderingHint(int hint) { return Action(Flat::GdipSetTextRenderingHint, graphics_, hint); }
    virtual int GetTextRenderingHint() { return Get<int>(Flat::GdipGetTextRenderingHint, graphics_, Out); }
    // GDI+ resolves the general modes when they are set: Default (0) and LowQuality (1) read back
    // as Bilinear (3), HighQuality (2) as HighQualityBicubic (7). To put a mode back, save what
    // the getter answered rather than compare it with what was set.
    virtual bool SetInterpolationMode(int mode) { return Action(Flat::GdipSetInterpolationMode, graphics_, mode); }
    virtual int GetInterpolationMode() { return Get<int>(Flat::GdipGetInterpolationMode, graphics_, Out); }
    // Half (4) and HighQuality (2) shift the pixel grid by half a pixel. This shows most with
    // enlarged images, whose first row and column otherwise come out half as wide as the others.
    virtual bool SetPixelOffsetMode(int mode) { return Action(Flat::GdipSetPixelOffsetMode, graphics_, mode); }
    virtual int GetPixelOffsetMode() { return Get<int>(Flat::GdipGetPixelOffsetMode, graphics_, Out); }

    // Replaces the whole world transform, whereas the multiply, translate, scale and rotate
    // operations combine with it. GDI+ copies the elements, so changing the Matrix later does not
    // affect the context.
    virtual bool SetTransform(const Matrix& matrix) { return Action(Flat::GdipSetWorldTransform, graphics_, matrix); }
    // GDI+ overwrites the caller's native matrix, which keeps its handle; an empty Matrix is
    // refused with InvalidParameter.
    virtual bool GetTransform(Matrix& matrix) { return Action(Flat::GdipGetWorldTransform, graphics_, matrix); }
    // Makes the world transform the identity; page unit and page scale stay as they are.
    virtual bool ResetTransform() { return Action(Flat::GdipResetWorldTransform, graphics_); }
    // With Prepend the new matrix acts on a point before the existing transform does, with Append
    // after it.
    virtual bool MultiplyTransform(const Matrix& matrix, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyWorldTransform, graphics_, matrix, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool TranslateTransform(float dx, float dy, Optional<int> order = {})
    { return Action(Flat::GdipTranslateWorldTransform, graphics_, dx, dy, order.Or(Gdiplus::MatrixOrderPrepend)); }
    // The order changes the result. After TranslateTransform(10, 0), a prepended scale by 2 takes
    // the point (1, 0) to (2, 0) and then to (12, 0); an appended one takes it to (11, 0) and then
    // to (22, 0).
    virtual bool ScaleTransform(float sx, float sy, Optional<int> order = {})
    { return Action(Flat::GdipScaleWorldTransform, graphics_, sx, sy, order.Or(Gdiplus::MatrixOrderPrepend)); }
    // The angle is in degrees, clockwise on a surface whose y axis points down, and the turn is
    // about the origin. To turn about (cx, cy) with the default order, call translate (cx, cy),
    // rotate, translate (-cx, -cy): the last call acts on the points first.
    virtual bool RotateTransform(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotateWorldTransform, graphics_, angle, order.Or(Gdiplus::MatrixOrderPrepend)); }
    // The page transform follows the world transform and turns page units into device pixels.
    // UnitWorld (0) is no page unit, and GDI+ refuses it.
    virtual bool SetPageUnit(int unit) { return Action(Flat::GdipSetPageUnit, graphics_, unit); }
    virtual int GetPageUnit() { return Get<int>(Flat::GdipGetPageUnit, graphics_, Out); }
    // Multiplies the page unit: with UnitMillimeter (6) and a scale of 10, one drawing unit is a
    // centimetre.
    virtual bool SetPageScale(float scale) { return Action(Flat::GdipSetPageScale, graphics_, scale); }
    virtual float GetPageScale() { return Get(Flat::GdipGetPageScale, graphics_, Out); }
    // Pixels per inch across: at 96, one inch is 96 pixels. A refusal gives 0, so check before
    // dividing by it.
    virtual float GetDpiX() { return Get(Flat::GdipGetDpiX, graphics_, Out); }
    virtual float GetDpiY() { return Get(Flat::GdipGetDpiY, graphics_, Out); }
    // GDI+ converts the caller's points where they lie; a refusal leaves them as they were.
    virtual bool TransformPoints(int destination, int source, std::vector<PointF>& points)
    { return Action(Flat::GdipTransformPoints, graphics_, destination, source, points, points.size()); }
    // The destination space comes before the source, as in the flat function. With World 0, Page 1
    // and Device 2, the pair (0, 2) turns mouse pixels into drawing coordinates. The results are
    // whole numbers, so a round trip under a scaled transform need not return the starting point.
    virtual bool TransformPointsI(int destination, int source, std::vector<Point>& points)
    { return Action(Flat::GdipTransformPointsI, graphics_, destination, source, points, points.size()); }
    // GDI+ replaces the given colour in place, so a refusal answers it unchanged.
    virtual Gdiplus::ARGB GetNearestColor(Gdiplus::ARGB colour)
    {
        // The colour is read and written through one pointer, so it goes by address instead of as
        // Out, which would start from zero.
        Action(Flat::GdipGetNearestColor, graphics_, &colour);
        return colour;
    }

    // lines, curves, shapes and fills

    virtual bool DrawLine(const Pen& pen, float x1, float y1, float x2, float y2)
    { return Action(Flat::GdipDrawLine, graphics_, pen, x1, y1, x2, y2); }
    virtual bool DrawLineI(const Pen& pen, int x1, int y1, int x2, int y2)
    { return Action(Flat::GdipDrawLineI, graphics_, pen, x1, y1, x2, y2); }
    // Joins neighbouring points without closing the figure, so it takes at least two. In this and
    // the other sequence operations an empty vector goes to GDI+ as a null pointer with count 0,
    // which is refused; a caller with nothing to draw should expect false.
    virtual bool DrawLines(const Pen& pen, const std::vector<PointF>& points)
    { return Action(Flat::GdipDrawLines, graphics_, pen, points, points.size()); }
    virtual bool DrawLinesI(const Pen& pen, const std::vector<Point>& points)
    { return Action(Flat::GdipDrawLinesI, graphics_, pen, points, points.size()); }
    // The box is that of the full ellipse. Angles are in degrees, clockwise from the positive x
    // axis: start 0 and sweep 90 run from the rightmost point down to the lowest one.
    virtual bool DrawArc(const Pen& pen, float x, float y, float width, float height, float startAngle,
                         float sweepAngle)
    { return Action(Flat::GdipDrawArc, graphics_, pen, x, y, width, height, startAngle, sweepAngle); }
    virtual bool DrawArcI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipDrawArcI, graphics_, pen, x, y, width, height, startAngle, sweepAngle); }
    // Start point, first and second control points, end point.
    virtual bool DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                            float y4)
    { return Action(Flat::GdipDrawBezier, graphics_, pen, x1, y1, x2, y2, x3, y3, x4, y4); }
    virtual bool DrawBezierI(const Pen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    { return Action(Flat::GdipDrawBezierI, graphics_, pen, x1, y1, x2, y2, x3, y3, x4, y4); }
    // Each curve starts where the one before ended, so the count must be 3n + 1: 4 points make one
    // curve, 7 make two. GDI+ refuses other counts.
    virtual bool DrawBeziers(const Pen& pen, const std::vector<PointF>& points)
    { return Action(Flat::GdipDrawBeziers, graphics_, pen, points, points.size()); }
    virtual bool DrawBeziersI(const Pen& pen, const std::vector<Point>& points)
    { return Action(Flat::GdipDrawBeziersI, graphics_, pen, points, points.size()); }
    // The outline reaches one pixel further than a fill with the same numbers. With a one-pixel
    // pen, no smoothing and pixel units, x 0 and width 10 touch columns 0 to 10, while
    // FillRectangle covers 0 to 9; pass width 9 to frame exactly the filled area.
    virtual bool DrawRectangle(const Pen& pen, float x, float y, float width, float height)
    { return Action(Flat::GdipDrawRectangle, graphics_, pen, x, y, width, height); }
    virtual bool DrawRectangleI(const Pen& pen, int x, int y, int width, int height)
    { return Action(Flat::GdipDrawRectangleI, graphics_, pen, x, y, width, height); }
    // The vector's memory goes to GDI+ without a copy, read as an array of its own RectF. That
    // relies on equal record layouts, whose sizes GdipObject.h checks at compile time.
    virtual bool DrawRectangles(const Pen& pen, const std::vector<RectF>& rects)
    { return Action(Flat::GdipDrawRectangles, graphics_, pen, rects, rects.size()); }
    virtual bool DrawRectanglesI(const Pen& pen, const std::vector<Rect>& rects)
    { return Action(Flat::GdipDrawRectanglesI, graphics_, pen, rects, rects.size()); }
    // The ellipse touches the four sides of the box, and the pen's width extends to both sides of
    // that line.
    virtual bool DrawEllipse(const Pen& pen, float x, float y, float width, float height)
    { return Action(Flat::GdipDrawEllipse, graphics_, pen, x, y, width, height); }
    virtual bool DrawEllipseI(const Pen& pen, int x, int y, int width, int height)
    { return Action(Flat::GdipDrawEllipseI, graphics_, pen, x, y, width, height); }
    // Draws the arc and the two radii from the box's centre to its ends; DrawArc with the same
    // numbers leaves the radii out.
    virtual bool DrawPie(const Pen& pen, float x, float y, float width, float height, float startAngle,
                         float sweepAngle)
    { return Action(Flat::GdipDrawPie, graphics_, pen, x, y, width, height, startAngle, sweepAngle); }
    virtual bool DrawPieI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipDrawPieI, graphics_, pen, x, y, width, height, startAngle, sweepAngle); }
    // GDI+ joins the last point to the first, so the first need not be repeated at the end;
    // DrawLines leaves the figure open.
    virtual bool DrawPolygon(const Pen& pen, const std::vector<PointF>& points)
    { return Action(Flat::GdipDrawPolygon, graphics_, pen, points, points.size()); }
    virtual bool DrawPolygonI(const Pen& pen, const std::vector<Point>& points)
    { return Action(Flat::GdipDrawPolygonI, graphics_, pen, points, points.size()); }
    virtual bool DrawPath(const Pen& pen, const GraphicsPath& path);
    // A cardinal spline that passes through each point, with GDI+'s own tension of 0.5.
    virtual bool DrawCurve(const Pen& pen, const std::vector<PointF>& points)
    { return Action(Flat::GdipDrawCurve, graphics_, pen, points, points.size()); }
    virtual bool DrawCurveI(const Pen& pen, const std::vector<Point>& points)
    { return Action(Flat::GdipDrawCurveI, graphics_, pen, points, points.size()); }
    // Tension 0 gives straight lines between the points; larger values make the curve rounder and
    // let it swing further outside them.
    virtual bool DrawCurveTension(const Pen& pen, const std::vector<PointF>& points, float tension)
    { return Action(Flat::GdipDrawCurve2, graphics_, pen, points, points.size(), tension); }
    virtual bool DrawCurveTensionI(const Pen& pen, const std::vector<Point>& points, float tension)
    { return Action(Flat::GdipDrawCurve2I, graphics_, pen, points, points.size(), tension); }
    // Draws only part of the spline, though the remaining points still shape it. Five points make
    // segments 0 to 3: offset 1 with two segments draws from points[1] to points[3]. Offset plus
    // segments must stay below the number of points.
    virtual bool DrawCurveSegment(const Pen& pen, const std::vector<PointF>& points, int offset, int numberOfSegments,
                                  float tension)
    { return Action(Flat::GdipDrawCurve3, graphics_, pen, points, points.size(), offset, numberOfSegments, tension); }
    virtual bool DrawCurveSegmentI(const Pen& pen, const std::vector<Point>& points, int offset, int numberOfSegments,
                                   float tension)
    { return Action(Flat::GdipDrawCurve3I, graphics_, pen, points, points.size(), offset, numberOfSegments, tension); }
    // Adds a segment from the last point back to the first, bent like the others; GDI+ wants at
    // least three points.
    virtual bool DrawClosedCurve(const Pen& pen, const std::vector<PointF>& points)
    { return Action(Flat::GdipDrawClosedCurve, graphics_, pen, points, points.size()); }
    virtual bool DrawClosedCurveI(const Pen& pen, const std::vector<Point>& points)
    { return Action(Flat::GdipDrawClosedCurveI, graphics_, pen, points, points.size()); }
    virtual bool DrawClosedCurveTension(const Pen& pen, const std::vector<PointF>& points, float tension)
    { return Action(Flat::GdipDrawClosedCurve2, graphics_, pen, points, points.size(), tension); }
    virtual bool DrawClosedCurveTensionI(const Pen& pen, const std::vector<Point>& points, float tension)
    { return Action(Flat::GdipDrawClosedCurve2I, graphics_, pen, points, points.size(), tension); }
    // Sets the pixels without blending, alpha included, and only inside the current clip. A colour
    // left out is opaque white, while a given 0 clears to fully transparent, which on a bitmap
    // with alpha leaves nothing visible.
    virtual bool Clear(Optional<Gdiplus::ARGB> colour = {})
    { return Action(Flat::GdipGraphicsClear, graphics_, colour.Or(OpaqueWhite)); }
    // Right and bottom edges are exclusive: rectangles at x 0 and x 10, both of width 10, meet
    // without gap or overlap under a pixel-aligned transform.
    virtual bool FillRectangle(const Brush& brush, float x, float y, float width, float height)
    { return Action(Flat::GdipFillRectangle, graphics_, brush, x, y, width, height); }
    // GDI+ takes the rectangle member by member.
    virtual bool FillRectangleRect(const Brush& brush, const RectF& rect)
    { return Action(Flat::GdipFillRectangle, graphics_, brush, rect.X, rect.Y, rect.Width, rect.Height); }
    virtual bool FillRectangleI(const Brush& brush, int x, int y, int width, int height)
    { return Action(Flat::GdipFillRectangleI, graphics_, brush, x, y, width, height); }
    // Overlapping rectangles are painted one after the other, so a translucent brush comes out
    // denser where they overlap.
    virtual bool FillRectangles(const Brush& brush, const std::vector<RectF>& rects)
    { return Action(Flat::GdipFillRectangles, graphics_, brush, rects, rects.size()); }
    virtual bool FillRectanglesI(const Brush& brush, const std::vector<Rect>& rects)
    { return Action(Flat::GdipFillRectanglesI, graphics_, brush, rects, rects.size()); }
    // The fill mode matters only where the outline crosses or encloses itself: a five-pointed star
    // drawn in one stroke keeps an empty middle with Alternate (0) and is filled throughout with
    // Winding (1).
    virtual bool FillPolygon(const Brush& brush, const std::vector<PointF>& points, Optional<int> fillMode = {})
    {
        return Action(Flat::GdipFillPolygon, graphics_, brush, points, points.size(),
                      fillMode.Or(Gdiplus::FillModeAlternate));
    }
    virtual bool FillPolygonI(const Brush& brush, const std::vector<Point>& points, Optional<int> fillMode = {})
    {
        return Action(Flat::GdipFillPolygonI, graphics_, brush, points, points.size(),
                      fillMode.Or(Gdiplus::FillModeAlternate));
    }
    virtual bool FillEllipse(const Brush& brush, float x, float y, float width, float height)
    { return Action(Flat::GdipFillEllipse, graphics_, brush, x, y, width, height); }
    virtual bool FillEllipseI(const Brush& brush, int x, int y, int width, int height)
    { return Action(Flat::GdipFillEllipseI, graphics_, brush, x, y, width, height); }
    // Fills the wedge between the two radii and the arc. The angles follow DrawArc: degrees,
    // clockwise from the positive x axis.
    virtual bool FillPie(const Brush& brush, float x, float y, float width, float height, float startAngle,
                         float sweepAngle)
    { return Action(Flat::GdipFillPie, graphics_, brush, x, y, width, height, startAngle, sweepAngle); }
    virtual bool FillPieI(const Brush& brush, int x, int y, int width, int height, float startAngle, float sweepAngle)
    { return Action(Flat::GdipFillPieI, graphics_, brush, x, y, width, height, startAngle, sweepAngle); }
    virtual bool FillPath(const Brush& brush, const GraphicsPath& path);
    // Uses the tension 0.5 and the Alternate fill mode that GDI+ applies by itself; the Tension
    // form is needed to change either.
    virtual bool FillClosedCurve(const Brush& brush, const std::vector<PointF>& points)
    { return Action(Flat::GdipFillClosedCurve, graphics_, brush, points, points.size()); }
    // With tension 0 this fills the same area as FillPolygon. The fill mode cannot be given
    // without a tension, because the flat function takes the two together.
    virtual bool FillClosedCurveTension(const Brush& brush, const std::vector<PointF>& points, float tension,
                                        Optional<int> fillMode = {})
    {
        return Action(Flat::GdipFillClosedCurve2, graphics_, brush, points, points.size(), tension,
                      fillMode.Or(Gdiplus::FillModeAlternate));
    }
    virtual bool FillClosedCurveI(const Brush& brush, const std::vector<Point>& points)
    { return Action(Flat::GdipFillClosedCurveI, graphics_, brush, points, points.size()); }
    virtual bool FillClosedCurveTensionI(const Brush& brush, const std::vector<Point>& points, float tension,
                                         Optional<int> fillMode = {})
    {
        return Action(Flat::GdipFillClosedCurve2I, graphics_, brush, points, points.size(), tension,
                      fillMode.Or(Gdiplus::FillModeAlternate));
    }
    virtual bool FillRegion(const Brush& brush, const Region& region);

    // text

    // A layout rectangle left out has no extent, so the text is not wrapped or clipped; a
    // format left out is GDI+'s default.
    virtual bool DrawString(const char* text, const Font& font, const Brush& brush, Optional<RectF> layout = {},
                            const StringFormat* format = nullptr)
    {
        // Converting once makes the pointer and the length describe the same buffer. The length
        // counts UTF-16 units, not the bytes of the text: two Chinese characters in code page 936
        // are four bytes but length 2. A null text gives a null pointer and length 0.
        const WideText wide = ToWideText(text);
        // The flat function takes the brush last, unlike this method. To place a text without
        // wrapping it, pass a layout with X and Y set and a zero Width and Height.
        return Action(Flat::GdipDrawString, graphics_, wide.Data(), wide.Length(), font, layout, format, brush);
    }
    // The box the text takes; GDI+ leaves it alone when it refuses. Pass {} and nullptr to
    // leave the layout rectangle and the format out.
    virtual bool MeasureString(const char* text, const Font& font, Optional<RectF> layout, const StringFormat* format,
                               RectF& boundingBox)
    {
        // Measure with the same font, layout and format as the later DrawString, and under the
        // same text rendering hint, or the box will not match what is drawn.
        const WideText wide = ToWideText(text);
        // The two null pointers decline the number of characters that fit and the number of lines.
        // With a default format GDI+ adds some space beside the text, so the widths of pieces
        // measured separately do not add up to that of the whole.
        return Action(Flat::GdipMeasureString, graphics_, wide.Data(), wide.Length(), font, layout, format,
                      &boundingBox, nullptr, nullptr);
    }
    // One region per measurable character range of the format. The sequence's former regions
    // are released; it then holds regionCount new ones, measured only when GDI+ succeeds. A
    // negative count is refused with InvalidParameter before anything else, the sequence
    // left as it was.
    virtual bool MeasureCharacterRanges(const char* text, const Font& font, Optional<RectF> layout,
                                        const StringFormat* format, int regionCount,
                                        std::vector<std::unique_ptr<Region>>& regions);
    // One position per UTF-16 unit of the text, or only the first with
    // DriverStringOptionsRealizedAdvance (4); GDI+ takes no count for them, so fewer are
    // refused with InvalidParameter rather than read past. Flags left out: CmapLookup (1).
    virtual bool DrawDriverString(const char* text, const Font& font, const Brush& brush,
                                  const std::vector<PointF>& positions, Optional<int> flags = {},
                                  const Matrix* matrix = nullptr);

    // Acts on smoothed text only. GDI+ accepts 0 to 12 and starts at 4.
    virtual bool SetTextContrast(UINT contrast) { return Action(Flat::GdipSetTextContrast, graphics_, contrast); }
    virtual UINT GetTextContrast() { return Get(Flat::GdipGetTextContrast, graphics_, Out); }

    // images and metafiles

    virtual bool DrawImage(const Image& image, float x, float y)
    { return Action(Flat::GdipDrawImage, graphics_, image, x, y); }
    // Without a size GDI+ draws the image at its physical size, using its resolution: 100 pixels
    // at 192 dpi become 50 on a 96 dpi context. To draw pixel for pixel, give the size through
    // DrawImageRectI.
    virtual bool DrawImageI(const Image& image, int x, int y)
    { return Action(Flat::GdipDrawImageI, graphics_, image, x, y); }
    // GDI+ takes integer positions: x and y are truncated toward zero, so 2.9 and -2.9 draw at
    // 2 and -2.
    virtual bool DrawCachedBitmap(const CachedBitmap& cached, float x, float y)
    { return Action(Flat::GdipDrawCachedBitmap, graphics_, cached, TruncateToInt(x), TruncateToInt(y)); }
    // The whole image, scaled into the rectangle; the image's size is asked first, and so
    // LastStatus ends with the draw's answer. Unit left out: UnitPixel (2).
    virtual bool DrawImageRect(Image& image, float x, float y, float width, float height, Optional<int> unit = {})
    {
        // The size comes back in pixels and serves as the source rectangle below. It therefore
        // means the whole image only with UnitPixel; with another unit the same numbers are read
        // as lengths in that unit.
        const UINT imageWidth = image.GetWidth();
        const UINT imageHeight = image.GetHeight();
        // The unit is passed on still optional, so its default is applied in one place. No
        // attributes are given; call DrawImageRectRect directly to use some.
        return DrawImageRectRect(image, x, y, width, height, 0.0f, 0.0f, static_cast<float>(imageWidth),
                                 static_cast<float>(imageHeight), unit);
    }
    virtual bool DrawImageRectI(Image& image, int x, int y, int width, int height, Optional<int> unit = {})
    {
        const UINT imageWidth = image.GetWidth();
        const UINT imageHeight = image.GetHeight();
        // The sizes turn from UINT to int because the flat function takes signed source
        // coordinates.
        return DrawImageRectRectI(image, x, y, width, height, 0, 0, static_cast<int>(imageWidth),
                                  static_cast<int>(imageHeight), unit);
    }
    // The destination's upper-left, upper-right and lower-left corners.
    virtual bool DrawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3)
    { return Action(Flat::GdipDrawImagePoints, graphics_, image, Corners<PointF>(x1, y1, x2, y2, x3, y3), 3); }
    // GDI+ works out the lower-right corner as second plus third minus first: (10, 0), (30, 0) and
    // (0, 20) give (20, 20). Corners off the upright positions shear or turn the image, and
    // swapping the first two mirrors it.
    virtual bool DrawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3)
    { return Action(Flat::GdipDrawImagePointsI, graphics_, image, Corners<Point>(x1, y1, x2, y2, x3, y3), 3); }
    // Draws part of the image without fitting it to a given size. The unit measures the source
    // rectangle; x and y are world coordinates.
    virtual bool DrawImagePointRect(const Image& image, float x, float y, float srcX, float srcY, float srcWidth,
                                    float srcHeight, Optional<int> unit = {})
    {
        return Action(Flat::GdipDrawImagePointRect, graphics_, image, x, y, srcX, srcY, srcWidth, srcHeight,
                      unit.Or(Gdiplus::UnitPixel));
    }
    virtual bool DrawImagePointRectI(const Image& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                                     Optional<int> unit = {})
    {
        return Action(Flat::GdipDrawImagePointRectI, graphics_, image, x, y, srcX, srcY, srcWidth, srcHeight,
                      unit.Or(Gdiplus::UnitPixel));
    }
    // No abort callback. Unit left out: UnitPixel (2).
    virtual bool DrawImageRectRect(const Image& image, float x, float y, float width, float height, float srcX,
                                   float srcY, float srcWidth, float srcHeight, Optional<int> unit = {},
                                   const ImageAttributes* attributes = nullptr)
    {
        // The unit applies to the four source values only; the destination is in world
        // coordinates. The last two null pointers are the abort callback and its data.
        return Action(Flat::GdipDrawImageRectRect, graphics_, image, x, y, width, height, srcX, srcY, srcWidth,
                      srcHeight, unit.Or(Gdiplus::UnitPixel), attributes, nullptr, nullptr);
    }
    // When enlarging with a smooth interpolation mode, GDI+ samples beyond the edge of the source;
    // a wrap mode in the attributes decides what it finds there, and so whether the borders fade.
    virtual bool DrawImageRectRectI(const Image& image, int x, int y, int width, int height, int srcX, int srcY,
                                    int srcWidth, int srcHeight, Optional<int> unit = {},
                                    const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipDrawImageRectRectI, graphics_, image, x, y, width, height, srcX, srcY, srcWidth,
                      srcHeight, unit.Or(Gdiplus::UnitPixel), attributes, nullptr, nullptr);
    }
    virtual bool DrawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3,
                                     float srcX, float srcY, float srcWidth, float srcHeight, Optional<int> unit = {},
                                     const ImageAttributes* attributes = nullptr)
    {
        // The 3 is the number of corners, the only count GDI+ accepts here. The temporary array
        // lives until the flat call has returned.
        return Action(Flat::GdipDrawImagePointsRect, graphics_, image, Corners<PointF>(x1, y1, x2, y2, x3, y3), 3,
                      srcX, srcY, srcWidth, srcHeight, unit.Or(Gdiplus::UnitPixel), attributes, nullptr, nullptr);
    }
    virtual bool DrawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX,
                                      int srcY, int srcWidth, int srcHeight, Optional<int> unit = {},
                                      const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipDrawImagePointsRectI, graphics_, image, Corners<Point>(x1, y1, x2, y2, x3, y3), 3,
                      srcX, srcY, srcWidth, srcHeight, unit.Or(Gdiplus::UnitPixel), attributes, nullptr, nullptr);
    }

    // GDI+ plays the metafile's records to the callback, with callbackData, before these
    // return; nothing keeps the callback afterwards. The source unit has no default. GDI+
    // takes the single destinations and the sources by reference, hence Native().
    virtual bool EnumerateMetafileDestPoint(const Image& metafile, const PointF& destination, MetafileCallback callback,
                                            void* callbackData = nullptr, const ImageAttributes* attributes = nullptr)
    {
        // Enumerating draws nothing by itself: a record takes effect only if the callback plays
        // it. A callback that merely inspects records leaves the surface unchanged.
        return Action(Flat::GdipEnumerateMetafileDestPoint, graphics_, metafile, Native(destination), callback,
                      callbackData, attributes);
    }
    virtual bool EnumerateMetafileDestPointI(const Image& metafile, const Point& destination, MetafileCallback callback,
                                             void* callbackData = nullptr, const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileDestPointI, graphics_, metafile, Native(destination), callback,
                      callbackData, attributes);
    }
    // The points are the upper-left, upper-right and lower-left corners of a parallelogram, as in
    // DrawImagePoints. The vector's size goes to GDI+ unchecked, so the caller must supply exactly
    // three.
    virtual bool EnumerateMetafileDestPoints(const Image& metafile, const std::vector<PointF>& destination,
                                             MetafileCallback callback, void* callbackData = nullptr,
                                             const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileDestPoints, graphics_, metafile, destination, destination.size(),
                      callback, callbackData, attributes);
    }
    virtual bool EnumerateMetafileDestPointsI(const Image& metafile, const std::vector<Point>& destination,
                                              MetafileCallback callback, void* callbackData = nullptr,
                                              const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileDestPointsI, graphics_, metafile, destination, destination.size(),
                      callback, callbackData, attributes);
    }
    // The metafile is fitted to the rectangle, so its proportions are kept only if the caller's
    // width and height have the same ratio.
    virtual bool EnumerateMetafileDestRect(const Image& metafile, const RectF& destination, MetafileCallback callback,
                                           void* callbackData = nullptr, const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileDestRect, graphics_, metafile, Native(destination), callback,
                      callbackData, attributes);
    }
    virtual bool EnumerateMetafileDestRectI(const Image& metafile, const Rect& destination, MetafileCallback callback,
                                            void* callbackData = nullptr, const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileDestRectI, graphics_, metafile, Native(destination), callback,
                      callbackData, attributes);
    }
    // The unit measures the source rectangle, not the destination, and goes to GDI+ as given;
    // UnitPixel (2) has to be spelled out here.
    virtual bool EnumerateMetafileSrcRectDestPoint(const Image& metafile, const PointF& destination,
                                                   const RectF& source, int unit, MetafileCallback callback,
                                                   void* callbackData = nullptr,
                                                   const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileSrcRectDestPoint, graphics_, metafile, Native(destination),
                      Native(source), unit, callback, callbackData, attributes);
    }
    virtual bool EnumerateMetafileSrcRectDestPointI(const Image& metafile, const Point& destination, const Rect& source,
                                                    int unit, MetafileCallback callback, void* callbackData = nullptr,
                                                    const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileSrcRectDestPointI, graphics_, metafile, Native(destination),
                      Native(source), unit, callback, callbackData, attributes);
    }
    virtual bool EnumerateMetafileSrcRectDestPoints(const Image& metafile, const std::vector<PointF>& destination,
                                                    const RectF& source, int unit, MetafileCallback callback,
                                                    void* callbackData = nullptr,
                                                    const ImageAttributes* attributes = nullptr)
    {
        // The destination crosses as pointer and count but the source by reference, so only the
        // source needs Native().
        return Action(Flat::GdipEnumerateMetafileSrcRectDestPoints, graphics_, metafile, destination,
                      destination.size(), Native(source), unit, callback, callbackData, attributes);
    }
    virtual bool EnumerateMetafileSrcRectDestPointsI(const Image& metafile, const std::vector<Point>& destination,
                                                     const Rect& source, int unit, MetafileCallback callback,
                                                     void* callbackData = nullptr,
                                                     const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileSrcRectDestPointsI, graphics_, metafile, destination,
                      destination.size(), Native(source), unit, callback, callbackData, attributes);
    }
    // Maps the source part onto the destination: a source 100 wide on a destination 200 wide
    // doubles what the callback plays.
    virtual bool EnumerateMetafileSrcRectDestRect(const Image& metafile, const RectF& destination, const RectF& source,
                                                  int unit, MetafileCallback callback, void* callbackData = nullptr,
                                                  const ImageAttributes* attributes = nullptr)
    {
        return Action(Flat::GdipEnumerateMetafileSrcRectDestRect, graphics_, metafile, Native(destination),
                      Native(source), unit, callback, callbackData, attributes);
    }
    virtual bool EnumerateMetafileSrcRectDestRectI(const Image& metafile, const Rect& destination, const Rect& source,
                                                   int unit, MetafileCallback callback, void* callbackData = nullptr,
                                                   const ImageAttributes* attributes = nullptr)
    {
        // The flat function wants destination before source. Both are Rect, so the compiler would
        // not notice a swap.
        return Action(Flat::GdipEnumerateMetafileSrcRectDestRectI, graphics_, metafile, Native(destination),
                      Native(source), unit, callback, callbackData, attributes);
    }

    // Takes over the other context's clip as it is now; later changes there do not reach this
    // context.
    virtual bool SetClipGraphics(const Graphics& other, Optional<int> combineMode = {})
    { return Action(Flat::GdipSetClipGraphics, graphics_, other, combineMode.Or(Gdiplus::CombineModeReplace)); }
    // Clips to the inside of the path, judged by the path's own fill mode; the pen width used to
    // outline it plays no part.
    virtual bool SetClipPath(const GraphicsPath& path, Optional<int> combineMode = {});
    // With the clip at x 0 to 100, adding x 50 and width 100 leaves 50 to 150 with Replace (0) but
    // 50 to 100 with Intersect (1). The rectangle is converted with the transform in force now;
    // changing the transform later does not move the clip on the surface.
    virtual bool SetClipRect(float x, float y, float width, float height, Optional<int> combineMode = {})
    {
        return Action(Flat::GdipSetClipRect, graphics_, x, y, width, height,
                      combineMode.Or(Gdiplus::CombineModeReplace));
    }
    virtual bool SetClipRectI(int x, int y, int width, int height, Optional<int> combineMode = {})
    {
        return Action(Flat::GdipSetClipRectI, graphics_, x, y, width, height,
                      combineMode.Or(Gdiplus::CombineModeReplace));
    }
    virtual bool SetClipRegion(const Region& region, Optional<int> combineMode = {});
    // GDI+ copies the region: it stays the caller's to delete.
    virtual bool SetClipHrgn(HRGN region, Optional<int> combineMode = {})
    { return Action(Flat::GdipSetClipHrgn, graphics_, region, combineMode.Or(Gdiplus::CombineModeReplace)); }
    // Makes the clip infinite, dropping the caller's own clips as well; to undo just one clip,
    // enclose it in Save and Restore. What lies outside the surface still stays invisible.
    virtual bool ResetClip() { return Action(Flat::GdipResetClip, graphics_); }
    // Shifts the clip alone, not what is already drawn or drawn later.
    virtual bool TranslateClip(float dx, float dy) { return Action(Flat::GdipTranslateClip, graphics_, dx, dy); }
    virtual bool TranslateClipI(int dx, int dy) { return Action(Flat::GdipTranslateClipI, graphics_, dx, dy); }
    // GDI+ overwrites the caller's native region, which keeps its handle.
    virtual bool GetClip(Region& region);
    // The smallest rectangle around the clip, in world coordinates, so the same clip answers other
    // numbers after a change of transform. An infinite clip gives a huge rectangle, not an empty
    // one.
    virtual RectF GetClipBounds() { return Get<RectF>(Flat::GdipGetClipBounds, graphics_, Out); }
    virtual Rect GetClipBoundsI() { return Get<Rect>(Flat::GdipGetClipBoundsI, graphics_, Out); }
    // Bounds of the clip cut by the surface's own visible area, which makes it the better choice
    // for deciding what needs drawing.
    virtual RectF GetVisibleClipBounds() { return Get<RectF>(Flat::GdipGetVisibleClipBounds, graphics_, Out); }
    virtual Rect GetVisibleClipBoundsI() { return Get<Rect>(Flat::GdipGetVisibleClipBoundsI, graphics_, Out); }
    // False also follows a refusal, so it does not prove that there is something to draw into.
    virtual bool IsClipEmpty() { return Query(Flat::GdipIsClipEmpty, graphics_, Out); }
    virtual bool IsVisibleClipEmpty() { return Query(Flat::GdipIsVisibleClipEmpty, graphics_, Out); }
    // Tests against clip and surface together, in world coordinates. A refusal answers false as
    // well, like a point outside.
    virtual bool IsVisiblePoint(float x, float y) { return Query(Flat::GdipIsVisiblePoint, graphics_, x, y, Out); }
    virtual bool IsVisiblePointI(int x, int y) { return Query(Flat::GdipIsVisiblePointI, graphics_, x, y, Out); }
    // True as soon as part of the rectangle is visible, so it serves to skip items wholly outside,
    // not to tell that one is shown in full.
    virtual bool IsVisibleRect(float x, float y, float width, float height)
    { return Query(Flat::GdipIsVisibleRect, graphics_, x, y, width, height, Out); }
    virtual bool IsVisibleRectI(int x, int y, int width, int height)
    { return Query(Flat::GdipIsVisibleRectI, graphics_, x, y, width, height, Out); }

    // Stores transform, clip and quality settings, not pixels. A refusal gives the token 0, so
    // check LastStatus before relying on a later Restore.
    virtual Gdiplus::GraphicsState Save() { return Get(Flat::GdipSaveGraphics, graphics_, Out); }
    // Going back to a state discards those saved after it: after Save gives A and then B,
    // Restore(A) makes B useless. Nested pairs must therefore be restored from the inside out, or
    // all at once through the outermost token.
    virtual bool Restore(Gdiplus::GraphicsState state) { return Action(Flat::GdipRestoreGraphics, graphics_, state); }
    // GDI+ takes only the physical units here (Pixel to Millimeter): with the unit left out,
    // World, it refuses with InvalidParameter and answers no token.
    virtual Gdiplus::GraphicsContainer BeginContainer(const RectF& destination, const RectF& source,
                                                      Optional<int> unit = {})
    { return Get(Flat::GdipBeginContainer, graphics_, destination, source, unit.Or(Gdiplus::UnitWorld), Out); }
    // Inside the container, source coordinates land on the destination: a source of 100 by 100
    // pixels and a destination of 200 by 200 double the drawing. Pass UnitPixel (2) for that.
    virtual Gdiplus::GraphicsContainer BeginContainerI(const Rect& destination, const Rect& source,
                                                       Optional<int> unit = {})
    { return Get(Flat::GdipBeginContainerI, graphics_, destination, source, unit.Or(Gdiplus::UnitWorld), Out); }
    // Opens a container without scaling. Inside it the world transform starts afresh as the
    // identity, while the outer transform and clip still apply on top.
    virtual Gdiplus::GraphicsContainer BeginSimpleContainer() { return Get(Flat::GdipBeginContainer2, graphics_, Out); }
    // Puts back the state from before the matching Begin call, undoing transform, clip and mode
    // changes made inside. It takes a container's token, not one from Save.
    virtual bool EndContainer(Gdiplus::GraphicsContainer container)
    { return Action(Flat::GdipEndContainer, graphics_, container); }

    // metafile comments

    // Only a context recording a metafile takes a comment; an empty one goes as size 0 and
    // no data.
    virtual bool AddMetafileComment(const ByteArray& data)
    { return Action(Flat::GdipComment, graphics_, data.size(), data); }

protected:
    // SetHandle calls this on adoption and, with null, after a deletion, which keeps graphics_
    // equal to the root's handle. The cast checks nothing: a handle adopted through SetHandle must
    // really be a graphics context. The former one is not released.
    void StoreHandle(Handle handle) override { graphics_ = static_cast<Gdiplus::GpGraphics*>(handle); }

private:
    // The top byte is alpha, so FF there makes the white opaque.
    static constexpr Gdiplus::ARGB OpaqueWhite = 0xFFFFFFFF;

    // Three destination corners, packed as GDI+ reads them.
    template<class P, class C>
    static std::array<P, 3> Corners(C x1, C y1, C x2, C y2, C x3, C y3)
    { return {P{x1, y1}, P{x2, y2}, P{x3, y3}}; }

    // Our records as GDI+'s structures of the same name, for the parameters it takes by
    // reference.
    static const Gdiplus::PointF& Native(const PointF& p) { return reinterpret_cast<const Gdiplus::PointF&>(p); }
    // The cast copies nothing and relies on both records having the same layout; the size checks
    // in GdipObject.h stop the build if a size changes, but do not notice reordered members.
    static const Gdiplus::Point& Native(const Point& p) { return reinterpret_cast<const Gdiplus::Point&>(p); }
    // The result refers to the argument itself. From a temporary, such as the layout.Or({}) in
    // MeasureCharacterRanges, it is valid only until the end of the full expression, so it must
    // not be kept in a variable.
    static const Gdiplus::RectF& Native(const RectF& r) { return reinterpret_cast<const Gdiplus::RectF&>(r); }
    static const Gdiplus::Rect& Native(const Rect& r) { return reinterpret_cast<const Gdiplus::Rect&>(r); }

    // The root's handle in the type the flat functions take. Creation lets GDI+ write straight
    // into it and then calls SetHandle to bring the root into step; assigning it elsewhere would
    // leave GetHandle answering another context.
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

} // namespace Drawing
