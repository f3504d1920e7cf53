/*
 * Defines the drawing, measuring and clipping operations that involve a path or a region. Action
 * can convert such an argument only when its class is complete, because it reads the class's
 * NativeType and checks the GdipObject base, so the two headers are included here. The two text
 * operations also check their counts first and answer InvalidParameter without calling GDI+.
 */
#include "drawing/Graphics.h"

#include "drawing/GraphicsPath.h"
#include "drawing/Region.h"

namespace Drawing {

bool Graphics::DrawPath(const Pen& pen, const GraphicsPath& path)
{ return Action(Flat::GdipDrawPath, graphics_, pen, path); }

bool Graphics::FillPath(const Brush& brush, const GraphicsPath& path)
{ return Action(Flat::GdipFillPath, graphics_, brush, path); }

bool Graphics::FillRegion(const Brush& brush, const Region& region)
{ return Action(Flat::GdipFillRegion, graphics_, brush, region); }

bool Graphics::MeasureCharacterRanges(const char* text, const Font& font, Optional<RectF> layout,
                                      const StringFormat* format, int regionCount,
                                      std::vector<std::unique_ptr<Region>>& regions)
{
    // No sequence has a negative length: refused the way GDI+ refuses a bad count.
    if (regionCount < 0) return StoreStatus(Gdiplus::InvalidParameter);
    // Destroys the former regions, so a caller must not keep plain pointers into the sequence.
    regions.clear();
    // Borrowed handles in the order of regions; the unique_ptrs stay the owners.
    std::vector<Gdiplus::GpRegion*> handles;
    for (int i = 0; i < regionCount; ++i) {
        regions.push_back(std::make_unique<Region>());
        // GDI+ fills regions that already exist, so each needs its native object before its handle
        // is copied.
        regions.back()->Create();
        handles.push_back(static_cast<Gdiplus::GpRegion*>(regions.back()->GetHandle()));
    }
    const WideText wide = ToWideText(text);
    // GDI+ takes the layout rectangle by reference.
    return Action(Flat::GdipMeasureCharacterRanges, graphics_, wide.Data(), wide.Length(), font,
                  Native(layout.Or({})), format, regionCount, handles);
}

bool Graphics::DrawDriverString(const char* text, const Font& font, const Brush& brush,
                                const std::vector<PointF>& positions, Optional<int> flags, const Matrix* matrix)
{
    const WideText wide = ToWideText(text);
    const int options = flags.Or(Gdiplus::DriverStringOptionsCmapLookup);
    // "abc" needs 3 positions with options 1, but 1 with options 5 (1 + 4); an empty or null text
    // needs 0.
    const std::size_t needed = (options & Gdiplus::DriverStringOptionsRealizedAdvance) && wide.Length() > 0
                                   ? 1
                                   : static_cast<std::size_t>(wide.Length());
    if (positions.size() < needed) return StoreStatus(Gdiplus::InvalidParameter);
    // GDI+ declares the glyphs as UINT16, the same 16 bits as wchar_t here.
    return Action(Flat::GdipDrawDriverString, graphics_, reinterpret_cast<const UINT16*>(wide.Data()), wide.Length(),
                  font, brush, positions, options, matrix);
}

bool Graphics::SetClipPath(const GraphicsPath& path, Optional<int> combineMode)
{ return Action(Flat::GdipSetClipPath, graphics_, path, combineMode.Or(Gdiplus::CombineModeReplace)); }

bool Graphics::SetClipRegion(const Region& region, Optional<int> combineMode)
{ return Action(Flat::GdipSetClipRegion, graphics_, region, combineMode.Or(Gdiplus::CombineModeReplace)); }

// The region is an ordinary argument, not Out: it must already hold a native region.
bool Graphics::GetClip(Region& region) { return Action(Flat::GdipGetClip, graphics_, region); }

} // namespace Drawing
