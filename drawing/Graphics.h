#pragma once
// A GDI+ graphics context: the surface of a window, a device context or an image. The window,
// device context or image stays the caller's and must outlive the context.
//
// Enumerations go to GDI+ as ints in its own numbering; an order left out is
// MatrixOrderPrepend (0), a combine mode left out CombineModeReplace (0). Tokens of saved
// states and containers are GDI+'s own and mean nothing to us.

#include "drawing/GdipObject.h"
#include "drawing/Matrix.h"

#include <vector>

namespace Drawing {

// Images, paths and regions take a Graphics in their own operations: the rows here that take
// one of them are defined in Graphics.cpp, so that neither header needs the other.
class Image;
class GraphicsPath;
class Region;

class Graphics final : public GdipObject {
public:
    ~Graphics() override { Delete(); }

    virtual bool Delete() { return Deletion(graphics_, Flat::GdipDeleteGraphics); }
    virtual bool FromHWND(HWND window, Optional<bool> useICM = {})
    {
        if (useICM.Or(false)) return Creation(graphics_, Flat::GdipCreateFromHWNDICM, window, Out);
        return Creation(graphics_, Flat::GdipCreateFromHWND, window, Out);
    }
    // Whether a device was given decides, not its value: a given 0 still goes through
    // GdipCreateFromHDC2.
    virtual bool FromHDC(HDC hdc, Optional<HANDLE> device = {})
    {
        if (device.Given()) return Creation(graphics_, Flat::GdipCreateFromHDC2, hdc, device, Out);
        return Creation(graphics_, Flat::GdipCreateFromHDC, hdc, Out);
    }
    virtual bool FromImage(const Image& image);
    // Lends the device context behind the context; give it back before drawing here again.
    virtual HDC GetHDC() { return Get(Flat::GdipGetDC, graphics_, Out); }
    virtual bool ReleaseHDC(HDC hdc) { return Action(Flat::GdipReleaseDC, graphics_, hdc); }

    virtual int GetCompositingMode() { return Get<int>(Flat::GdipGetCompositingMode, graphics_, Out); }
    virtual bool SetCompositingMode(int mode) { return Action(Flat::GdipSetCompositingMode, graphics_, mode); }
    virtual bool GetRenderingOrigin(int& x, int& y) { return Action(Flat::GdipGetRenderingOrigin, graphics_, &x, &y); }
    virtual bool SetRenderingOrigin(int x, int y) { return Action(Flat::GdipSetRenderingOrigin, graphics_, x, y); }
    virtual int GetCompositingQuality() { return Get<int>(Flat::GdipGetCompositingQuality, graphics_, Out); }
    virtual bool SetCompositingQuality(int quality)
    { return Action(Flat::GdipSetCompositingQuality, graphics_, quality); }
    virtual bool SetSmoothingMode(int mode) { return Action(Flat::GdipSetSmoothingMode, graphics_, mode); }
    virtual int GetSmoothingMode() { return Get<int>(Flat::GdipGetSmoothingMode, graphics_, Out); }
    virtual bool SetTextRenderingHint(int hint) { return Action(Flat::GdipSetTextRenderingHint, graphics_, hint); }
    virtual int GetTextRenderingHint() { return Get<int>(Flat::GdipGetTextRenderingHint, graphics_, Out); }
    virtual bool SetInterpolationMode(int mode) { return Action(Flat::GdipSetInterpolationMode, graphics_, mode); }
    virtual int GetInterpolationMode() { return Get<int>(Flat::GdipGetInterpolationMode, graphics_, Out); }
    virtual bool SetPixelOffsetMode(int mode) { return Action(Flat::GdipSetPixelOffsetMode, graphics_, mode); }
    virtual int GetPixelOffsetMode() { return Get<int>(Flat::GdipGetPixelOffsetMode, graphics_, Out); }

    virtual bool SetTransform(const Matrix& matrix) { return Action(Flat::GdipSetWorldTransform, graphics_, matrix); }
    // GDI+ overwrites the caller's native matrix, which keeps its handle; an empty Matrix is
    // refused with InvalidParameter.
    virtual bool GetTransform(Matrix& matrix) { return Action(Flat::GdipGetWorldTransform, graphics_, matrix); }
    virtual bool ResetTransform() { return Action(Flat::GdipResetWorldTransform, graphics_); }
    virtual bool MultiplyTransform(const Matrix& matrix, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyWorldTransform, graphics_, matrix, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool TranslateTransform(float dx, float dy, Optional<int> order = {})
    { return Action(Flat::GdipTranslateWorldTransform, graphics_, dx, dy, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool ScaleTransform(float sx, float sy, Optional<int> order = {})
    { return Action(Flat::GdipScaleWorldTransform, graphics_, sx, sy, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool RotateTransform(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotateWorldTransform, graphics_, angle, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool SetPageUnit(int unit) { return Action(Flat::GdipSetPageUnit, graphics_, unit); }
    virtual int GetPageUnit() { return Get<int>(Flat::GdipGetPageUnit, graphics_, Out); }
    virtual bool SetPageScale(float scale) { return Action(Flat::GdipSetPageScale, graphics_, scale); }
    virtual float GetPageScale() { return Get(Flat::GdipGetPageScale, graphics_, Out); }
    virtual float GetDpiX() { return Get(Flat::GdipGetDpiX, graphics_, Out); }
    virtual float GetDpiY() { return Get(Flat::GdipGetDpiY, graphics_, Out); }
    // GDI+ converts the caller's points where they lie; a refusal leaves them as they were.
    virtual bool TransformPoints(int destination, int source, std::vector<PointF>& points)
    { return Action(Flat::GdipTransformPoints, graphics_, destination, source, points, points.size()); }
    virtual bool TransformPointsI(int destination, int source, std::vector<Point>& points)
    { return Action(Flat::GdipTransformPointsI, graphics_, destination, source, points, points.size()); }
    // GDI+ replaces the given colour in place, so a refusal answers it unchanged.
    virtual Gdiplus::ARGB GetNearestColor(Gdiplus::ARGB colour)
    {
        Action(Flat::GdipGetNearestColor, graphics_, &colour);
        return colour;
    }

    // lines, curves, shapes and fills

    // text

    virtual bool SetTextContrast(UINT contrast) { return Action(Flat::GdipSetTextContrast, graphics_, contrast); }
    virtual UINT GetTextContrast() { return Get(Flat::GdipGetTextContrast, graphics_, Out); }

    // images and metafiles

    virtual bool SetClipGraphics(const Graphics& other, Optional<int> combineMode = {})
    { return Action(Flat::GdipSetClipGraphics, graphics_, other, combineMode.Or(Gdiplus::CombineModeReplace)); }
    virtual bool SetClipPath(const GraphicsPath& path, Optional<int> combineMode = {});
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
    virtual bool ResetClip() { return Action(Flat::GdipResetClip, graphics_); }
    virtual bool TranslateClip(float dx, float dy) { return Action(Flat::GdipTranslateClip, graphics_, dx, dy); }
    virtual bool TranslateClipI(int dx, int dy) { return Action(Flat::GdipTranslateClipI, graphics_, dx, dy); }
    // GDI+ overwrites the caller's native region, which keeps its handle.
    virtual bool GetClip(Region& region);
    virtual RectF GetClipBounds() { return Get<RectF>(Flat::GdipGetClipBounds, graphics_, Out); }
    virtual Rect GetClipBoundsI() { return Get<Rect>(Flat::GdipGetClipBoundsI, graphics_, Out); }
    virtual RectF GetVisibleClipBounds() { return Get<RectF>(Flat::GdipGetVisibleClipBounds, graphics_, Out); }
    virtual Rect GetVisibleClipBoundsI() { return Get<Rect>(Flat::GdipGetVisibleClipBoundsI, graphics_, Out); }
    virtual bool IsClipEmpty() { return Query(Flat::GdipIsClipEmpty, graphics_, Out); }
    virtual bool IsVisibleClipEmpty() { return Query(Flat::GdipIsVisibleClipEmpty, graphics_, Out); }
    virtual bool IsVisiblePoint(float x, float y) { return Query(Flat::GdipIsVisiblePoint, graphics_, x, y, Out); }
    virtual bool IsVisiblePointI(int x, int y) { return Query(Flat::GdipIsVisiblePointI, graphics_, x, y, Out); }
    virtual bool IsVisibleRect(float x, float y, float width, float height)
    { return Query(Flat::GdipIsVisibleRect, graphics_, x, y, width, height, Out); }
    virtual bool IsVisibleRectI(int x, int y, int width, int height)
    { return Query(Flat::GdipIsVisibleRectI, graphics_, x, y, width, height, Out); }

    virtual Gdiplus::GraphicsState Save() { return Get(Flat::GdipSaveGraphics, graphics_, Out); }
    virtual bool Restore(Gdiplus::GraphicsState state) { return Action(Flat::GdipRestoreGraphics, graphics_, state); }
    // GDI+ takes only the physical units here (Pixel to Millimeter): with the unit left out,
    // World, it refuses with InvalidParameter and answers no token.
    virtual Gdiplus::GraphicsContainer BeginContainer(const RectF& destination, const RectF& source,
                                                      Optional<int> unit = {})
    { return Get(Flat::GdipBeginContainer, graphics_, destination, source, unit.Or(Gdiplus::UnitWorld), Out); }
    virtual Gdiplus::GraphicsContainer BeginContainerI(const Rect& destination, const Rect& source,
                                                       Optional<int> unit = {})
    { return Get(Flat::GdipBeginContainerI, graphics_, destination, source, unit.Or(Gdiplus::UnitWorld), Out); }
    virtual Gdiplus::GraphicsContainer BeginSimpleContainer() { return Get(Flat::GdipBeginContainer2, graphics_, Out); }
    virtual bool EndContainer(Gdiplus::GraphicsContainer container)
    { return Action(Flat::GdipEndContainer, graphics_, container); }

    // metafile comments

protected:
    void StoreHandle(Handle handle) override { graphics_ = static_cast<Gdiplus::GpGraphics*>(handle); }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

} // namespace Drawing
