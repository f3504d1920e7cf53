#pragma once
// The caption-button painter: one frame of the caption-button sprites, shared by the window
// skin and the message box.

#include "drawing/Graphics.h"
#include "drawing/Types.h"

#include <windows.h>

#include <cstdint>

namespace Skin {

// The painter's identifiers and states.
constexpr std::int32_t ButtonIdMinimise = 30;
constexpr std::int32_t ButtonIdClose = 48;
constexpr std::int32_t ButtonIdMaximise = 29;
constexpr std::int32_t ButtonIdRestore = 31;
constexpr std::int32_t ButtonIdLoneClose = 12345;  // a window with neither maximise nor minimise
constexpr std::int32_t ButtonStateNormal = 1;
constexpr std::int32_t ButtonStateHover = 2;
constexpr std::int32_t ButtonStatePressed = 3;
constexpr std::int32_t ButtonStateDisabled = 4;

// Draws one caption-button frame at the point, shifted 5 left and 5 down (and the point with
// it) when the window is maximised; states 2 and 3 at the alpha percentage (100 when left out).
// An identifier or state it does not know draws nothing. The caller's clip is lifted.
void DrawSkinButton(HWND window, Drawing::Graphics& graphics, Drawing::Point& point, std::int32_t identifier,
                    std::int32_t state, Drawing::Optional<std::int32_t> alphaPercent = {});
// The window skin's form: the same, except that the resting lone close is clipped to its own
// frame, where DrawSkinButton shows one sprite column more on its left.
void DrawCaptionButtonFrame(HWND window, Drawing::Graphics& graphics, Drawing::Point& point,
                            std::int32_t identifier, std::int32_t state,
                            Drawing::Optional<std::int32_t> alphaPercent = {});

} // namespace Skin
