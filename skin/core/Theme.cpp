#include "skin/core/Theme.h"

#include "skin/core/Background.h"
#include "skin/core/Cache.h"
#include "skin/platform/Digest.h"
#include "skin/platform/Settings.h"
#include "skin/platform/WindowMessages.h"

#include <windows.h>

#include <string>

namespace Skin {

ColorRef SkinBaseColour = 0;
ColorRef SkinTextColour = 0;
ColorRef SkinGlowColour = 0;
std::vector<HWND> SkinnedWindows;

namespace {

ColorRef ReadColour(const Text& path, const char* key)
{
    return static_cast<ColorRef>(ParseSettingsReal(ReadSettingsText(path, "rgb", key)));
}

void WriteColour(const Text& path, const char* key, ColorRef colour)
{
    const std::string value = std::to_string(static_cast<std::int32_t>(colour));
    WritePrivateProfileStringA("rgb", key, value.c_str(), path.c_str());
}

} // namespace

void SetSkinColour(ColorRef colour)
{
    LoadSkinColours(Drawing::ByteArray(), colour);
    BuildColourBackground(*BackgroundImage, colour, true);
    const size_t count = SkinnedWindows.size();
    for (size_t i = 0; i < count; ++i) {
        SendMessageA(SkinnedWindows[i], SkinMsgRebuildTitle, 0, 0);
        SendMessageA(SkinnedWindows[i], SkinMsgRecompose, 0, 0);
    }
}

void LoadSkinColours(const Drawing::ByteArray& imageBytes, Drawing::Optional<ColorRef> colour)
{
    const Text key = ComputeMd5Hex(imageBytes);
    const Text folder = CacheFolder(key);
    const Text path = folder.empty() ? Text() : folder + key + ".db";
    if (!path.empty() && PathExists(path)) {
        SkinBaseColour = ReadColour(path, "img_rgb");
        SkinTextColour = ReadColour(path, "text_rgb1");
        SkinGlowColour = ReadColour(path, "text_rgb2");
        return;
    }
    SkinBaseColour = colour.Given() ? colour.Or(0) : GetAverageImageColour(imageBytes);
    SkinTextColour = PickContrastTextColour(SkinBaseColour);
    SkinGlowColour = InvertColour(SkinTextColour);
    // No folder is made for the file: it is written once a background of the same key has
    // been cached, which makes the folder.
    if (CacheFilesEnabled && !path.empty()) {
        WriteColour(path, "img_rgb", SkinBaseColour);
        WriteColour(path, "text_rgb1", SkinTextColour);
        WriteColour(path, "text_rgb2", SkinGlowColour);
    }
}

} // namespace Skin
