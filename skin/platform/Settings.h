#pragma once
// Numbers in the engine's settings files (the colour settings and the background cache's
// side file). The files may have been edited by hand on a Chinese system, so full-width
// digits, signs and decimal points count as their ASCII forms.

#include "drawing/Types.h"

#include <cstdint>

namespace Skin {

using Drawing::Text;

// Whether anything, file or folder, is at the path.
bool PathExists(const Text& path);

// The value of a key as the INI reader gives it; "" for a missing file, section or key.
Text ReadSettingsText(const Text& path, const char* section, const char* key);

// A decimal floating-point number ("1e3" is 1000), truncated toward zero to 32 bits.
// Leading blanks are skipped, reading stops at the first character that cannot continue the
// number, and no number at all gives 0. Values beyond 32 bits saturate.
std::int32_t ParseSettingsReal(const Text& text);

// A decimal integer, read likewise but stopping at the first non-digit ("1e3" is 1).
std::int32_t ParseSettingsInteger(const Text& text);

} // namespace Skin
