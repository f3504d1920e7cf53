#pragma once
// A GDI+ region: an area made of rectangles, paths, GDI regions or serialized region data,
// combined, moved and asked about. A combine mode is a GDI+ CombineMode (0 Replace,
// 1 Intersect, 2 Union, 3 Xor, 4 Exclude, 5 Complement); left out it is Intersect, unlike
// the Replace of the graphics' clip, while a given 0 replaces.

#include "drawing/GdipObject.h"
#include "drawing/GraphicsPath.h"
#include "drawing/Matrix.h"

#include <vector>

namespace Drawing {

// Regions are measured on a graphics context, whose header comes to need ours.
class Graphics;

class Region final : public GdipObject {
public:
    using NativeType = Gdiplus::GpRegion;

    ~Region() override { Delete(); }

    virtual bool Delete() { return Deletion(region_, Flat::GdipDeleteRegion); }
    // The infinite region.
    virtual bool Create() { return Creation(region_, Flat::GdipCreateRegion, Out); }
    virtual bool CreateFromRect(const RectF& rect) { return Creation(region_, Flat::GdipCreateRegionRect, rect, Out); }
    virtual bool CreateFromRectI(const Rect& rect) { return Creation(region_, Flat::GdipCreateRegionRectI, rect, Out); }
    virtual bool CreateFromPath(const GraphicsPath& path)
    { return Creation(region_, Flat::GdipCreateRegionPath, path, Out); }
    // GDI+ copies the GDI region: it stays the caller's to delete.
    virtual bool CreateFromHrgn(HRGN region) { return Creation(region_, Flat::GdipCreateRegionHrgn, region, Out); }
    // GDI+ reads as many bytes as the size says; a size beyond the data is cut to the data's
    // length, so that GDI+ never reads past it.
    virtual bool CreateFromData(const ByteArray& data, int size)
    {
        const int available = static_cast<int>(data.size());
        return Creation(region_, Flat::GdipCreateRegionRgnData, data, size < available ? size : available, Out);
    }
    virtual bool Clone(Region& target) { return IntoObject(target, Flat::GdipCloneRegion, region_, Out); }
    virtual bool MakeInfinite() { return Action(Flat::GdipSetInfinite, region_); }
    virtual bool MakeEmpty() { return Action(Flat::GdipSetEmpty, region_); }
    virtual bool CombineRect(const RectF& rect, Optional<int> combineMode = {})
    { return Action(Flat::GdipCombineRegionRect, region_, rect, combineMode.Or(Gdiplus::CombineModeIntersect)); }
    virtual bool CombineRectI(const Rect& rect, Optional<int> combineMode = {})
    { return Action(Flat::GdipCombineRegionRectI, region_, rect, combineMode.Or(Gdiplus::CombineModeIntersect)); }
    virtual bool CombineRegion(const Region& other, Optional<int> combineMode = {})
    { return Action(Flat::GdipCombineRegionRegion, region_, other, combineMode.Or(Gdiplus::CombineModeIntersect)); }
    virtual bool CombinePath(const GraphicsPath& path, Optional<int> combineMode = {})
    { return Action(Flat::GdipCombineRegionPath, region_, path, combineMode.Or(Gdiplus::CombineModeIntersect)); }
    virtual bool Translate(float dx, float dy) { return Action(Flat::GdipTranslateRegion, region_, dx, dy); }
    virtual bool TranslateI(int dx, int dy) { return Action(Flat::GdipTranslateRegionI, region_, dx, dy); }
    virtual bool Transform(const Matrix& matrix) { return Action(Flat::GdipTransformRegion, region_, matrix); }
    virtual RectF GetBounds(const Graphics& graphics);
    virtual Rect GetBoundsI(const Graphics& graphics);
    // Bytes of the serialized region, what GetData needs for all of it.
    virtual int GetDataSize() { return Get<int>(Flat::GdipGetRegionDataSize, region_, Out); }
    // A buffer of that many bytes, filled when it is large enough; none for a size below 1.
    virtual ByteArray GetData(int bufferSize, OptionalOut<int> sizeFilled = {});
    // A new GDI region, the caller's to delete.
    virtual HRGN GetHrgn(const Graphics& graphics);
    virtual bool IsEmpty(const Graphics& graphics);
    virtual bool IsInfinite(const Graphics& graphics);
    virtual bool Equals(const Region& other, const Graphics& graphics);
    // GDI+ takes the record's members one by one.
    virtual bool IsVisiblePoint(const PointF& point, const Graphics* graphics = nullptr);
    virtual bool IsVisiblePointI(const Point& point, const Graphics* graphics = nullptr);
    virtual bool IsVisibleRect(const RectF& rect, const Graphics* graphics = nullptr);
    virtual bool IsVisibleRectI(const Rect& rect, const Graphics* graphics = nullptr);
    virtual int GetRegionScansCount(const Matrix& matrix)
    { return Get<int>(Flat::GdipGetRegionScansCount, region_, Out, matrix); }
    // The region as rectangles under the matrix; when the count is refused, the rectangles
    // stay as they were.
    virtual int GetRegionScans(const Matrix& matrix, std::vector<RectF>& rects)
    {
        return CountThenFill(Later(Flat::GdipGetRegionScansCount, region_, Out, matrix),
                             Later(Flat::GdipGetRegionScans, region_, rects, Count, matrix), rects);
    }
    virtual int GetRegionScansI(const Matrix& matrix, std::vector<Rect>& rects)
    {
        return CountThenFill(Later(Flat::GdipGetRegionScansCount, region_, Out, matrix),
                             Later(Flat::GdipGetRegionScansI, region_, rects, Count, matrix), rects);
    }

protected:
    void StoreHandle(Handle handle) override { region_ = static_cast<Gdiplus::GpRegion*>(handle); }

private:
    Gdiplus::GpRegion* region_ = nullptr;
};

} // namespace Drawing
