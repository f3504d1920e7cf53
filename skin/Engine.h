#pragma once
// The skin engine's globals, its start-up and its release at the end of the run. The
// globals are written at start-up and read by the painting without a lock.

#include "drawing/Image.h"
#include "drawing/Types.h"
#include "skin/Colours.h"
#include "skin/ControlEvents.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Skin {

class SkinMessageBox;
class WindowSkin;

// Sent (not posted) to every skinned window when the theme changes: rebuild the title bar,
// then recompose the frame. wParam and lParam are 0.
constexpr UINT SkinMsgRebuildTitle = WM_USER + 1;  // 0x401
constexpr UINT SkinMsgRecompose = WM_USER + 2;     // 0x402
// Sent (not posted) to ControlEventNotifyWindow when an engine window is resized or
// destroyed. wParam and lParam are 0.
constexpr UINT SkinMsgControlNotify = WM_USER + 0x21;  // 0x421

// Undocumented: the themed caption, which would otherwise be drawn over the engine's.
constexpr UINT WM_NCUAHDRAWCAPTION = 0x00AE;

// The non-client messages a window whose whole frame the engine draws answers itself: a
// WM_NCCALCSIZE with wParam 1 keeps the proposed rectangle, so that the client area covers the
// whole window, and nothing of the system's frame or caption is painted. True, with the
// result in `result`, for those messages.
inline bool AnswerFramelessMessage(UINT message, WPARAM wParam, LRESULT& result)
{
    const bool answered = (message == WM_NCCALCSIZE && wParam == 1) || message == WM_NCACTIVATE ||
                          message == WM_NCPAINT || message == WM_NCUAHDRAWCAPTION;
    if (answered) result = 1;
    return answered;
}

// The low and the high 16 bits of a message parameter, each read as a signed value: a point
// on a monitor left of or above the primary one has negative coordinates.
inline std::int32_t GetLoWord(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
inline std::int32_t GetHiWord(std::uint32_t value) { return static_cast<std::int32_t>(value) >> 16; }

// 1: write the colour-settings file and the background cache; 0 until start-up.
extern std::int32_t CacheFilesEnabled;
// 1: the glowing texts get their blurred halo; 0 until start-up.
extern std::int32_t TextGlowEnabled;
// The UI font's family name (GBK); empty until start-up chooses one.
extern Drawing::Text DefaultFontName;
// GDI+'s start-up token; GDI+ is never shut down.
extern ULONG_PTR GdiplusToken;
// The engine's message box, for the engine's users; nothing of the viewer shows it.
extern std::unique_ptr<SkinMessageBox> EngineMessageBox;
// The background shared by every skinned window, screen-sized plus 10 each way.
extern std::unique_ptr<Drawing::Bitmap> BackgroundImage;
// The windows the engine has skinned, in the order it took them over.
extern std::vector<HWND> SkinnedWindows;
// The theme: base, text and glow colours.
extern ColorRef SkinBaseColour;
extern ColorRef SkinTextColour;
extern ColorRef SkinGlowColour;
// The screen width each background builder last built for in this process.
extern std::int32_t LastColourBackgroundWidth;
extern std::int32_t LastScreenBackgroundWidth;
// The theme's source image, when the theme was set from one; empty for a colour theme.
extern Drawing::ByteArray BackgroundSourceBytes;
// The skin of the program's start window, detached until the window is created.
extern std::unique_ptr<WindowSkin> MainWindowSkin;

// The control-event bindings of the engine's own windows, in the order they were made.
// Records are only ever appended, and a deque keeps them in place meanwhile: a tooltip holds
// on to the text of its record after the notification that handed it over.
extern std::deque<ControlEventRecord> ControlEventHandlers;
extern std::deque<ScrollEventRecord> ScrollEventHandlers;
extern std::deque<NotifyEventRecord> NotifyEventHandlers;   // commands by identifier
extern std::deque<NotifyEventRecord> ExtraEventHandlers;    // tooltip texts
// Set by a start from the first three tables; the next message that walks the table resets
// its flag and sees none of its records.
extern std::int32_t ControlEventStop;
extern std::int32_t ScrollEventStop;
extern std::int32_t NotifyEventStop;
// The window the last dispatched message concerned.
extern HWND ControlEventTarget;
// Told of every resize and destruction of an engine window; also picks the records of
// NotifyEventHandlers. Nothing of ours sets it.
extern HWND ControlEventNotifyWindow;
// The Minimum and Maximum of the scroll record last looked at.
extern std::int32_t ScrollMinimum;
extern std::int32_t ScrollMaximum;
// The window whose destruction ends the message loop; also the once-guard of
// WindowHost::Create. Nothing of ours sets it.
extern HWND QuitWindow;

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
