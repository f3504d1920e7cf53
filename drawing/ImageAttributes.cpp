/*
 * Passes palettes and colour matrices to GDI+ in the flat shapes it reads. A palette is packed
 * into one block of 32-bit words, adjusted there by GDI+ and unpacked into the caller's; matrices
 * become fixed 5x5 copies that live until the call returns.
 */
#include "drawing/ImageAttributes.h"

#include <algorithm>
#include <cstddef>

namespace Drawing {

namespace {

// GDI+ always reads 25 values: a shorter sequence would have it read past the caller's.
Gdiplus::ColorMatrix ToColorMatrix(const std::vector<float>& values)
{
    Gdiplus::ColorMatrix matrix = {};
    // Six values fill row 0 and the first cell of row 1, the rest staying 0; of 30 values the last
    // five are dropped.
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 25), &matrix.m[0][0]);
    return matrix;
}

} // namespace

bool ImageAttributes::Dispose()
{
    const bool ok = StoreStatus(Flat::GdipDisposeImageAttributes(attributes_));
    // The handle is dropped even when GDI+ refused the deletion.
    SetHandle(nullptr);
    return ok;
}

bool ImageAttributes::GetAdjustedPalette(ColorPalette& palette, Optional<int> type)
{
    std::vector<std::uint32_t> block = ToPaletteBlock(palette);
    if (block.empty()) return StoreStatus(Gdiplus::InvalidParameter);
    auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
    const bool ok = Action(Flat::GdipGetImageAttributesAdjustedPalette, attributes_, native, type);
    palette = FromPaletteBlock(block.data(), block.size() * sizeof(std::uint32_t));
    return ok;
}

bool ImageAttributes::SetColorMatrix(const std::vector<float>& colorMatrix, const std::vector<float>& greyMatrix,
                                     Optional<int> flags, Optional<int> type)
{
    const Gdiplus::ColorMatrix colour = ToColorMatrix(colorMatrix);
    const Gdiplus::ColorMatrix grey = ToColorMatrix(greyMatrix);
    // An empty colour matrix still goes as 25 zeros; only the grey one can be null.
    return Action(Flat::GdipSetImageAttributesColorMatrix, attributes_, type, TRUE, &colour,
                  greyMatrix.empty() ? nullptr : &grey, flags);
}

} // namespace Drawing
