#pragma once
// The engine's files under the user's application-data folder: the switch that lets it write
// them and the folder of one key, which the colour settings and the background cache share.

#include "drawing/Types.h"

#include <cstdint>

namespace Skin {

// 1: write the colour-settings file and the background cache; 0 until start-up.
extern std::int32_t CacheFilesEnabled;

// The engine's folder for the files of one key, "<AppData>\Qelvan\<key>\"; "" when the
// user has no application-data folder, in which case no settings or cache file is read or
// written at all (a path would otherwise begin at the root of the current drive).
Drawing::Text CacheFolder(const Drawing::Text& key);

} // namespace Skin
