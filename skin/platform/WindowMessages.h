#pragma once
// The window messages of the engine's own windows and the words of their parameters: what the
// window skin, the message box and the control-event dispatcher all read.

#include <windows.h>

#include <cstdint>

namespace Skin {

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

// The point a mouse or hit-test message carries in lParam, in the two words above.
struct MessagePoint {
    std::int32_t x;
    std::int32_t y;
};
inline MessagePoint PointOf(LPARAM lParam)
{
    const auto value = static_cast<std::uint32_t>(lParam);
    return {GetLoWord(value), GetHiWord(value)};
}

} // namespace Skin
