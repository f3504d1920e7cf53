#pragma once
// The skin engine's start-up and its release at the end of the run, and the objects they make.
// Every other engine global lives beside the code that owns it; the tests put each one back
// through tests/support/EngineGlobals.h, which a new global joins.

#include "drawing/Types.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace Skin {

class SkinMessageBox;
class WindowSkin;

// GDI+'s start-up token; GDI+ is never shut down.
extern ULONG_PTR GdiplusToken;
// The engine's message box, for the engine's users; nothing of the viewer shows it.
extern std::unique_ptr<SkinMessageBox> EngineMessageBox;
// The skin of the program's start window, detached until the window is created.
extern std::unique_ptr<WindowSkin> MainWindowSkin;

// The engine's objects, all still empty: GDI+ is not started yet.
void CreateGlobals();
// Releases what CreateGlobals made and what start-up chose; once, at the end of the run.
void DestroyGlobals();
// Starts GDI+, turns the cache files and the glow on, chooses the UI font ("微软雅黑" when a
// font of that family can be made, else "宋体") and sets the theme colour 0x00C06000.
// Always answers 0.
std::int32_t StartSkinEngine();
// GDI+ of the given version (1 when left out); answers the token, also kept in GdiplusToken.
ULONG_PTR StartGdiPlus(Drawing::Optional<std::int32_t> version = {});
// Makes the family the UI font when a 12-unit font of it can be made; answers whether
// DefaultFontName is now that name.
bool TrySetDefaultFont(const Drawing::Text& familyName);

} // namespace Skin
