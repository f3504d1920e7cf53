#pragma once
// The box's hover and press fades, which the window's handlers start; the canvas animations are
// the box's own operations. Only the box's own files include this.

#include "skin/messagebox/MessageBox.h"

#include <cstdint>

namespace Skin {

// Fades the highlight in (20 to 100 %) or out (80 to 0 %) in five presents of 40 ms each,
// stopping early when the highlight's state changes or the box closes meanwhile.
void FadeHighlight(SkinMessageBox& box, std::int32_t state, bool in);

} // namespace Skin
