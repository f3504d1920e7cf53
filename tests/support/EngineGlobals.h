#pragma once
// The skin engine's globals put back between tests. Header-only: only the tests that link the
// engine include it.

#include "skin/Engine.h"
#include "skin/core/Background.h"
#include "skin/core/Cache.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/dispatch/ControlEvents.h"

namespace TestSupport {

// Every engine global as a run has it before start-up: the objects CreateGlobals makes, made
// anew (an open box's window destroyed, the main skin let go, the four tables emptied); the
// switches 0; no UI font; theme colours 0; no builder has built for a width or a colour yet; no source
// image; stop flags, scroll range, target, notify and quit windows cleared. GDI+ stays up, as
// the test's start-up left it, and GdiplusToken with it.
inline void ResetEngineGlobals()
{
    using namespace Skin;
    // First, so that the windows let go below tell no one and end no message loop.
    ControlEventNotifyWindow = nullptr;
    QuitWindow = nullptr;
    CreateGlobals();
    CacheFilesEnabled = 0;
    TextGlowEnabled = 0;
    DefaultFontName.clear();
    SkinBaseColour = SkinTextColour = SkinGlowColour = 0;
    LastColourBackgroundWidth = LastScreenBackgroundWidth = 0;
    ColourBackgroundColour = 0;
    BackgroundSourceBytes.clear();
    ControlEventStop = ScrollEventStop = NotifyEventStop = 0;
    ControlEventTarget = nullptr;
    ScrollMinimum = ScrollMaximum = 0;
}

} // namespace TestSupport
