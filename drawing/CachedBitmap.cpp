/*
 * Makes the native cached bitmap here, where Bitmap and Graphics are complete types.
 */
#include "drawing/CachedBitmap.h"

#include "drawing/Graphics.h"
#include "drawing/Image.h"

namespace Drawing {

bool CachedBitmap::Create(const Bitmap& bitmap, const Graphics& graphics)
{
    return Creation(cached_, Flat::GdipCreateCachedBitmap, bitmap, graphics, Out);
}

} // namespace Drawing
