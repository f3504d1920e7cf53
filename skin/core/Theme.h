#pragma once
// The theme: a base colour, a text colour that stands out on it and a glow colour for the
// halo behind texts, kept in a colour-settings file per theme source.

#include "skin/core/Colours.h"

#include "drawing/Types.h"

#include <windows.h>

#include <vector>

namespace Skin {

// The theme: base, text and glow colours. Written by LoadSkinColours at start-up and at every
// SetSkinColour, all on the UI thread; the painting reads them without a lock.
extern ColorRef SkinBaseColour;
extern ColorRef SkinTextColour;
extern ColorRef SkinGlowColour;
// The windows the engine has skinned, in the order it took them over.
extern std::vector<HWND> SkinnedWindows;

// Sets the theme from a colour, builds the background for it and has every skinned window
// rebuild its title and recompose itself.
void SetSkinColour(ColorRef colour);

// Sets the three theme colours: from the colour-settings file of the image bytes when there
// is one, else derived from the colour (or the image's average colour) and written to that
// file when the cache switch is on and its folder already exists.
void LoadSkinColours(const Drawing::ByteArray& imageBytes = Drawing::ByteArray(),
                     Drawing::Optional<ColorRef> colour = {});

} // namespace Skin
