#pragma once
// The background behind every skinned window: one image as large as the screen plus
// BackgroundMargin pixels each way, built from the theme colour (or a source image) and
// cached as a JPEG under the user's application-data folder.

#include "skin/Colours.h"

#include "drawing/Image.h"

namespace Skin {

// How far the background reaches past the screen's width and height. A skinned window's title
// bar and back buffer are made as large, so that each covers whatever the background shows.
constexpr int BackgroundMargin = 10;

// A diagonal gradient from the twice-lightened colour (top right) to the colour (bottom
// left). Rebuilt only when the screen became wider since the last build, or when forced;
// taken from the cache when the cache was made for a screen at least as wide and its image
// covers the background.
void BuildColourBackground(Drawing::Bitmap& image, ColorRef colour, bool force);

// The source image at its natural size on its average colour, its right and bottom edges
// faded into that colour; same rebuild and cache rules, keyed by the source bytes.
void BuildScreenBackground(Drawing::Bitmap& image, const Drawing::ByteArray& sourceBytes, bool force);

// After a display change: rebuilds BackgroundImage for the new screen from the theme's
// source image, or, when the theme has no source image, from the colour the colour
// background was built from (there are no source bytes in a colour theme, and a screen
// background of nothing would be black).
void RebuildBackgroundForScreen();

} // namespace Skin
