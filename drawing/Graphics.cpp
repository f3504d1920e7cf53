#include "drawing/Graphics.h"

#include "drawing/Image.h"

namespace Drawing {

bool Graphics::FromImage(const Image& image)
{ return Creation(graphics_, Flat::GdipGetImageGraphicsContext, image, Out); }

// Placeholders until GraphicsPath and Region exist: they refuse, as NotImplemented, without
// asking GDI+.
bool Graphics::SetClipPath(const GraphicsPath&, Optional<int>) { return StoreStatus(Gdiplus::NotImplemented); }
bool Graphics::SetClipRegion(const Region&, Optional<int>) { return StoreStatus(Gdiplus::NotImplemented); }
bool Graphics::GetClip(Region&) { return StoreStatus(Gdiplus::NotImplemented); }

} // namespace Drawing
