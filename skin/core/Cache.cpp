#include "skin/core/Cache.h"

#include "skin/platform/SystemFolders.h"

namespace Skin {

std::int32_t CacheFilesEnabled = 0;

Drawing::Text CacheFolder(const Drawing::Text& key)
{
    const Drawing::Text appData = GetSystemFolderPath("AppData");
    return appData.empty() ? Drawing::Text() : appData + "\\Qelvan\\" + key + "\\";
}

} // namespace Skin
