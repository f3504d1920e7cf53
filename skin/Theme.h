#pragma once
// The theme: a base colour, a text colour that stands out on it and a glow colour for the
// halo behind texts, kept in a colour-settings file per theme source.

#include "skin/Colours.h"

#include "drawing/Types.h"

namespace Skin {

// Sets the theme from a colour, builds the background for it and has every skinned window
// rebuild its title and recompose itself.
void SetSkinColour(ColorRef colour);

// Sets the three theme colours: from the colour-settings file of the image bytes when there
// is one, else derived from the colour (or the image's average colour) and written to that
// file when the cache switch is on and its folder already exists.
void LoadSkinColours(const Drawing::ByteArray& imageBytes = Drawing::ByteArray(),
                     Drawing::Optional<ColorRef> colour = {});

// The colour an encoded image averages to; black when the bytes are no image.
ColorRef GetAverageImageColour(const Drawing::ByteArray& imageBytes);

// The engine's folder for the files of one key, "<AppData>\Qelvan\<key>\"; "" when the
// user has no application-data folder, in which case no settings or cache file is read or
// written at all (a path would otherwise begin at the root of the current drive).
Drawing::Text CacheFolder(const Drawing::Text& key);

} // namespace Skin
