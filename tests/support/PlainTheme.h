#pragma once
// The engine's globals made afresh with the theme the tests of the skin's pictures paint in:
// the start-up's colours for the base colour 0x00C06000, the UI font "宋体", no glow behind
// the texts (their edges stay crisp to find in the pixels), and a background of one colour.

#include "drawing/Graphics.h"
#include "skin/Engine.h"
#include "skin/core/Background.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "support/EngineGlobals.h"

#include <windows.h>

namespace PlainTheme {

constexpr Skin::Argb Background = 0xFF183048;
constexpr Skin::ColorRef Base = 0x00C06000;

inline void Create()
{
    TestSupport::ResetEngineGlobals();
    Skin::DefaultFontName = "宋体";
    Skin::TextGlowEnabled = 0;
    Skin::SkinBaseColour = Base;
    Skin::SkinTextColour = 0x00FFFFFF;
    Skin::SkinGlowColour = 0;
    Drawing::Bitmap& background = *Skin::BackgroundImage;
    background.Create(GetSystemMetrics(SM_CXSCREEN) + 10, GetSystemMetrics(SM_CYSCREEN) + 10);
    Drawing::Graphics g;
    g.FromImage(background);
    g.Clear(Background);
    g.Delete();
}

} // namespace PlainTheme
