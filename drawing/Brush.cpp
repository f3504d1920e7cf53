/*
 * Fetches both gradient colours with one GDI+ call into an array, then hands them out separately.
 */
#include "drawing/Brush.h"

namespace Drawing {

bool LinearGradientBrush::GetLineColors(Gdiplus::ARGB& colour1, Gdiplus::ARGB& colour2)
{
    Gdiplus::ARGB colours[2] = {};
    const bool ok = Action(Flat::GdipGetLineColors, line_, colours);
    colour1 = colours[0];
    colour2 = colours[1];
    return ok;
}

} // namespace Drawing
