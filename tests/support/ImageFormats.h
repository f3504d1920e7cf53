#pragma once
// The image formats' GUID texts, as GDI+ writes them and as our drawing objects take them: the
// tests' own copy, to check the program's against. Header-only.

#include "drawing/Types.h"

namespace TestSupport {

inline const Drawing::Text MemoryBmpFormat = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
inline const Drawing::Text JpegFormat = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline const Drawing::Text PngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline const Drawing::Text GifFormat = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
inline const Drawing::Text TiffFormat = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";

} // namespace TestSupport
