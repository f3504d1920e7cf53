#include "skin/Engine.h"

#include "skin/core/Background.h"
#include "skin/core/Cache.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/dispatch/ControlEvents.h"
#include "skin/messagebox/MessageBox.h"
#include "skin/window/WindowSkin.h"

#include "drawing/Font.h"

namespace Skin {

ULONG_PTR GdiplusToken = 0;
std::unique_ptr<SkinMessageBox> EngineMessageBox;
std::unique_ptr<WindowSkin> MainWindowSkin;

void CreateGlobals()
{
    EngineMessageBox.reset(new SkinMessageBox);
    BackgroundImage.reset(new Drawing::Bitmap);
    SkinnedWindows.clear();
    MainWindowSkin.reset(new WindowSkin);
    ControlEventHandlers.clear();
    ScrollEventHandlers.clear();
    NotifyEventHandlers.clear();
    ExtraEventHandlers.clear();
}

void DestroyGlobals()
{
    DefaultFontName = Drawing::Text();
    EngineMessageBox.reset();
    BackgroundImage.reset();
    // Swapping with an empty temporary frees the storage too, whereas clear() may keep the
    // capacity.
    std::vector<HWND>().swap(SkinnedWindows);
    MainWindowSkin.reset();
    std::deque<ControlEventRecord>().swap(ControlEventHandlers);
    std::deque<ScrollEventRecord>().swap(ScrollEventHandlers);
    std::deque<NotifyEventRecord>().swap(NotifyEventHandlers);
    std::deque<NotifyEventRecord>().swap(ExtraEventHandlers);
    Drawing::ByteArray().swap(BackgroundSourceBytes);
}

std::int32_t StartSkinEngine()
{
    // Must come before TrySetDefaultFont, which creates a GDI+ font.
    StartGdiPlus();
    CacheFilesEnabled = 1;
    TextGlowEnabled = 1;
    // The fallback is set first, as TrySetDefaultFont replaces the name only on success.
    DefaultFontName = "宋体";
    TrySetDefaultFont("微软雅黑");
    // As a COLORREF this is red 0, green 0x60, blue 0xC0.
    SetSkinColour(0x00C06000);
    return 0;
}

ULONG_PTR StartGdiPlus(Drawing::Optional<std::int32_t> version)
{
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = static_cast<UINT32>(version.Or(1));
    input.DebugEventCallback = nullptr;
    // GDI+ keeps its own background thread, so GdiplusStartup needs no output structure and gets
    // null for it.
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    GdiplusToken = token;
    return token;
}

bool TrySetDefaultFont(const Drawing::Text& familyName)
{
    Drawing::Font font;
    if (font.CreateByName(familyName.c_str(), 12.0f)) DefaultFontName = familyName;
    font.Delete();
    // Compares names rather than reporting the creation, so a family that already was the default
    // answers true even when its font could not be made.
    return DefaultFontName == familyName;
}

} // namespace Skin
