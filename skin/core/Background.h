#pragma once
// The background behind every skinned window: one image as large as the screen plus
// BackgroundMargin pixels each way, built from the theme colour (or a source image) and
// cached as a JPEG under the user's application-data folder.

#include "skin/core/Colours.h"

#include "drawing/Image.h"
#include "drawing/Types.h"

#include <cstdint>
#include <memory>

namespace Skin {

// How far the background reaches past the screen's width and height. A skinned window's title
// bar and back buffer are made as large, so that each covers whatever the background shows.
constexpr int BackgroundMargin = 10;
// The background shared by every skinned window, the screen's size plus the margin each way.
// Rebuilt by SetSkinColour and, after WM_DISPLAYCHANGE, by RebuildBackgroundForScreen, all on
// the UI thread; the painting reads it without a lock.
extern std::unique_ptr<Drawing::Bitmap> BackgroundImage;
// The screen width each background builder last built for in this process.
extern std::int32_t LastColourBackgroundWidth;
extern std::int32_t LastScreenBackgroundWidth;
// The colour the colour background was last built (or loaded) from. The theme's base colour
// may differ: a colour-settings file wins over the colour the theme was set from.
extern ColorRef ColourBackgroundColour;
// The theme's source image, when the theme was set from one; empty for a colour theme.
extern Drawing::ByteArray BackgroundSourceBytes;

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

// The colour an encoded image averages to; black when the bytes are no image.
ColorRef GetAverageImageColour(const Drawing::ByteArray& imageBytes);

} // namespace Skin
