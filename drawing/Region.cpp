/*
 * Holds the region queries that are measured on a graphics context, together with the reading of
 * serialized data. The header only forward-declares Graphics, so the calls that pass one on are
 * defined here, where its full type is known. Each query hands the native region and its arguments
 * to GDI+ and returns the value that comes back through Out.
 */
#include "drawing/Region.h"

#include "drawing/Graphics.h"

namespace Drawing {

RectF Region::GetBounds(const Graphics& graphics)
{ return Get<RectF>(Flat::GdipGetRegionBounds, region_, graphics, Out); }

Rect Region::GetBoundsI(const Graphics& graphics)
{ return Get<Rect>(Flat::GdipGetRegionBoundsI, region_, graphics, Out); }

ByteArray Region::GetData(int bufferSize, OptionalOut<int> sizeFilled)
{
    // A size of 0 or less must not reach the cast: -1 would become a huge length.
    ByteArray data(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 0);
    // With no buffer GDI+ gets a null one, whatever size it is told.
    Action(Flat::GdipGetRegionData, region_, data, static_cast<UINT>(bufferSize), sizeFilled);
    // The length is the one asked for, whatever GDI+ answered.
    return data;
}

HRGN Region::GetHrgn(const Graphics& graphics) { return Get(Flat::GdipGetRegionHRgn, region_, graphics, Out); }

bool Region::IsEmpty(const Graphics& graphics) { return Query(Flat::GdipIsEmptyRegion, region_, graphics, Out); }

bool Region::IsInfinite(const Graphics& graphics) { return Query(Flat::GdipIsInfiniteRegion, region_, graphics, Out); }

bool Region::Equals(const Region& other, const Graphics& graphics)
{ return Query(Flat::GdipIsEqualRegion, region_, other, graphics, Out); }

// The graphics is a pointer here because it may be left out, unlike in the queries above.
bool Region::IsVisiblePoint(const PointF& point, const Graphics* graphics)
{ return Query(Flat::GdipIsVisibleRegionPoint, region_, point.X, point.Y, graphics, Out); }

bool Region::IsVisiblePointI(const Point& point, const Graphics* graphics)
{ return Query(Flat::GdipIsVisibleRegionPointI, region_, point.X, point.Y, graphics, Out); }

// True as soon as part of the rectangle lies in the region; it need not be wholly inside.
bool Region::IsVisibleRect(const RectF& rect, const Graphics* graphics)
{ return Query(Flat::GdipIsVisibleRegionRect, region_, rect.X, rect.Y, rect.Width, rect.Height, graphics, Out); }

bool Region::IsVisibleRectI(const Rect& rect, const Graphics* graphics)
{ return Query(Flat::GdipIsVisibleRegionRectI, region_, rect.X, rect.Y, rect.Width, rect.Height, graphics, Out); }

} // namespace Drawing
