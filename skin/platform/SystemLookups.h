#pragma once
// What the message box asks of the system: the Windows version, the taskbar's position and the
// compositor's blur behind a window, the last bound by name so that the program still starts
// where the compositor's library is missing.

#include <windows.h>

#include <dwmapi.h>

#include <array>
#include <cstdint>

namespace Skin {

// The Windows version as the process environment block tells it, with no system call:
// 1 to 3 for the 9x family; 4 for NT 4 and older, 5 for 5.0, 6 for 5.1, 7 for 5.2, 8 for 6.0,
// 9 for 6.1; 0 for anything later.
std::int32_t GetWindowsVersionCode();

// The taskbar's left, top and right edges, and its top edge once more (not its bottom).
std::array<std::int32_t, 4> GetTaskbarRect();

// DwmEnableBlurBehindWindow, bound by name when first asked for; null where it is missing.
using BlurBehindFunction = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);
BlurBehindFunction EnableBlurBehind();

} // namespace Skin
