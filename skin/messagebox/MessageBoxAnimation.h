#pragma once
// The box's hover and press fades, which the window's handlers start, and the steps the canvas
// animations (the box's own operations) are made of. Only the box's own files and its tests
// include this.

#include "drawing/Graphics.h"
#include "skin/messagebox/MessageBox.h"

#include <windows.h>

#include <cstdint>

namespace Skin {

// Fades the highlight in (20 to 100 %) or out (80 to 0 %) in five presents of 40 ms each,
// stopping early when the highlight's state changes or the box closes meanwhile.
void FadeHighlight(SkinMessageBox& box, std::int32_t state, bool in);

// Wait for what is left of a frame's budget in ms, the frame having begun at `start`
// (GetTickCount). WaitClamped, the zoom's and the close's, sleeps for it, and for nothing
// (Sleep(0)) once the frame overran it; WaitConditional, the fades' and the slide's, sleeps only
// when some of it is left, for what a fresh reading leaves.
void WaitClamped(DWORD start, double budget);
void WaitConditional(DWORD start, double budget);

// One frame of the zoom or the close on the graphics of its canvas, `canvas` large: the canvas
// cleared, then the face drawn at the frame's size in its middle; flushed to the canvas.
void DrawCanvasFrame(Drawing::Graphics& graphics, Drawing::Bitmap& face, SIZE canvas, const CanvasFrame& frame);

} // namespace Skin
