#include "drawing/GraphicsPath.h"

#include "drawing/Graphics.h"

#include <cstring>

namespace Drawing {

namespace {

// GDI+'s path data over our own PointF; the flat header declares only an opaque type.
struct NativePathData {
    // The order and types of these members must stay as they are: GetPathData hands GDI+ the
    // struct's address as an untyped pointer.
    INT Count;
    PointF* Points;
    BYTE* Types;
};

} // namespace

bool GraphicsPath::GetPathData(PathData& data)
{
    INT count = 0;
    if (!Action(Flat::GdipGetPointCount, path_, &count)) return false;
    const auto n = static_cast<std::size_t>(count);
    data.Points.assign(n, PointF{});
    data.Types.assign(n, 0);
    if (n == 0) return false;

    NativePathData native = {count, static_cast<PointF*>(Alloc(static_cast<std::uint32_t>(n * sizeof(PointF)))),
                             static_cast<BYTE*>(Alloc(static_cast<std::uint32_t>(n)))};
    bool ok = false;
    if (!native.Points || !native.Types) {
        // GDI+ would write the points through a null buffer.
        StoreStatus(Gdiplus::OutOfMemory);
    } else if (Action(Flat::GdipGetPathData, path_, static_cast<void*>(&native))) {
        data.Count = native.Count;
        std::memcpy(data.Points.data(), native.Points, n * sizeof(PointF));
        std::memcpy(data.Types.data(), native.Types, n);
        ok = true;
    }
    Free(native.Points);
    Free(native.Types);
    return ok;
}

bool GraphicsPath::ElementsToFill(Optional<int> count, INT& elements)
{
    if (!count.Given()) {
        elements = 0;
        return Action(Flat::GdipGetPointCount, path_, &elements) && elements > 0;
    }
    elements = count.Or(0);
    if (elements >= 0) return true;
    // No sequence has a negative length: refused the way GDI+ refuses a bad count.
    return StoreStatus(Gdiplus::InvalidParameter);
}

bool GraphicsPath::GetPathTypes(ByteArray& types, Optional<int> count)
{
    INT n = 0;
    if (!ElementsToFill(count, n)) return false;
    types.assign(static_cast<std::size_t>(n), 0);
    // The old contents are already gone here: if GDI+ refuses, n zeros remain.
    return Action(Flat::GdipGetPathTypes, path_, types, n);
}

bool GraphicsPath::GetPathPoints(std::vector<PointF>& points, Optional<int> count)
{
    INT n = 0;
    if (!ElementsToFill(count, n)) return false;
    points.assign(static_cast<std::size_t>(n), PointF{});
    return Action(Flat::GdipGetPathPoints, path_, points, n);
}

template<class Layout, class F>
bool GraphicsPath::AddText(F function, const char* text, const FontFamily& family, int emSize,
                           const Optional<Layout>& layout, Optional<int> style, const StringFormat* format)
{
    const WideText wide = ToWideText(text);
    const Layout area = layout.Or({});
    // The rectangle pointer refers to the local area, which lives until the call returns.
    return Action(function, path_, wide.Data(), wide.Length(), family, style.Or(Gdiplus::FontStyleRegular),
                  static_cast<float>(emSize), layout.Given() ? &area : nullptr, format);
}

bool GraphicsPath::AddString(const char* text, const FontFamily& family, int emSize, Optional<RectF> layout,
                             Optional<int> style, const StringFormat* format)
{ return AddText(Flat::GdipAddPathString, text, family, emSize, layout, style, format); }

bool GraphicsPath::AddStringI(const char* text, const FontFamily& family, int emSize, Optional<Rect> layout,
                              Optional<int> style, const StringFormat* format)
{ return AddText(Flat::GdipAddPathStringI, text, family, emSize, layout, style, format); }

bool GraphicsPath::IsVisible(float x, float y, const Graphics* graphics)
{ return Query(Flat::GdipIsVisiblePathPoint, path_, x, y, graphics, Out); }

bool GraphicsPath::IsVisibleI(int x, int y, const Graphics* graphics)
{ return Query(Flat::GdipIsVisiblePathPointI, path_, x, y, graphics, Out); }

// Tests the line the pen would draw along the path, so a point deep inside a closed figure can
// miss here yet hit in IsVisible.
bool GraphicsPath::IsOutlineVisible(float x, float y, const Pen& pen, const Graphics* graphics)
{ return Query(Flat::GdipIsOutlineVisiblePathPoint, path_, x, y, pen, graphics, Out); }

bool GraphicsPath::IsOutlineVisibleI(int x, int y, const Pen& pen, const Graphics* graphics)
{ return Query(Flat::GdipIsOutlineVisiblePathPointI, path_, x, y, pen, graphics, Out); }

} // namespace Drawing
