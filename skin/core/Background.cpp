#include "skin/core/Background.h"

#include "skin/core/Cache.h"
#include "skin/core/Painting.h"
#include "skin/platform/Digest.h"
#include "skin/platform/Settings.h"

#include "drawing/Brush.h"
#include "drawing/CachedBitmap.h"
#include "drawing/Graphics.h"

#include <windows.h>

#include <string>

namespace Skin {

std::unique_ptr<Drawing::Bitmap> BackgroundImage;
std::int32_t LastColourBackgroundWidth = 0;
std::int32_t LastScreenBackgroundWidth = 0;
ColorRef ColourBackgroundColour = 0;
Drawing::ByteArray BackgroundSourceBytes;

namespace {

const char JpegFormat[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";

struct Size {
    int width;
    int height;
};

// Whether to build at all: only when the screen became wider than at the last build, or
// when forced. Answers the image size to build, the screen's plus the margin each way.
bool Triggered(std::int32_t& lastWidth, bool force, Size& size)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (!(lastWidth < screenWidth || force)) return false;
    size = {screenWidth + BackgroundMargin, GetSystemMetrics(SM_CYSCREEN) + BackgroundMargin};
    lastWidth = screenWidth;
    return true;
}

// Where one key's cache lives: the engine's folder, the key's folder in it and the JPEG; all
// "" when the user has no application-data folder.
struct CachePaths {
    explicit CachePaths(const Text& key) : keyFolder(CacheFolder(key))
    {
        if (keyFolder.empty()) return;
        engineFolder = keyFolder.substr(0, keyFolder.size() - key.size() - 1);
        jpeg = keyFolder + key + ".jpg";
    }
    Text keyFolder;
    Text engineFolder;
    Text jpeg;
};

// Takes the image from the cache when the cache was made for a screen at least as wide as
// this one. A cached file that does not load (truncated, not an image), or that loads smaller
// than the background it stands for whatever its side file says, counts as no cache.
bool LoadedFromCache(Drawing::Bitmap& image, const CachePaths& cache, Size size)
{
    if (cache.jpeg.empty() || !PathExists(cache.jpeg)) return false;
    const std::int32_t recordedWidth =
        ParseSettingsInteger(ReadSettingsText(cache.jpeg + ".data", "pm", "1"));
    if (recordedWidth < GetSystemMetrics(SM_CXSCREEN)) return false;
    image.Dispose();
    return image.FromFile(cache.jpeg.c_str()) && image.GetWidth() >= static_cast<UINT>(size.width) &&
           image.GetHeight() >= static_cast<UINT>(size.height);
}

void WriteSideValue(const Text& sideFile, const char* key, int value)
{
    WritePrivateProfileStringA("pm", key, std::to_string(value).c_str(), sideFile.c_str());
}

void SaveToCache(Drawing::Bitmap& image, const CachePaths& cache)
{
    if (!CacheFilesEnabled || cache.jpeg.empty()) return;
    CreateDirectoryA(cache.engineFolder.c_str(), nullptr);
    CreateDirectoryA(cache.keyFolder.c_str(), nullptr);
    if (!image.SaveToFile(cache.jpeg.c_str(), JpegFormat)) {
        const Text message = "无法写出配置文件：" + cache.jpeg;
        MessageBoxA(nullptr, message.c_str(), "来自用户界面引擎的错误信息", MB_ICONHAND | MB_TASKMODAL);
    }
    // Written also after a failed save, with the screen as it is now.
    const Text sideFile = cache.jpeg + ".data";
    WriteSideValue(sideFile, "1", GetSystemMetrics(SM_CXSCREEN));
    WriteSideValue(sideFile, "2", GetSystemMetrics(SM_CYSCREEN));
}

// One faded edge of the source image: a fresh gradient brush for each fill.
void FadeEdge(Drawing::Graphics& graphics, const Drawing::RectF& gradient, ColorRef colour,
              int alphaFrom, int alphaTo, int mode, const Drawing::RectF& fill)
{
    Drawing::LinearGradientBrush brush;
    brush.CreateFromRect(gradient, ConvertColorRefToArgb(colour, alphaFrom),
                         ConvertColorRefToArgb(colour, alphaTo), mode);
    graphics.FillRectangle(brush, fill.X, fill.Y, fill.Width, fill.Height);
    brush.Delete();
}

// The steps both builders share around their drawing: the trigger, the cache test, a fresh
// screen-sized image with a graphics context for `draw`, and the cache written afterwards.
// Answers whether the image was replaced (built or loaded).
template<class Draw>
bool Build(Drawing::Bitmap& image, std::int32_t& lastWidth, bool force, const Drawing::ByteArray& keyBytes,
           Draw draw)
{
    Size size;
    if (!Triggered(lastWidth, force, size)) return false;
    const CachePaths cache(ComputeMd5Hex(keyBytes));
    if (LoadedFromCache(image, cache, size)) return true;
    image.Dispose();
    image.Create(size.width, size.height);
    Drawing::Graphics graphics;
    graphics.FromImage(image);
    draw(graphics, size);
    SaveToCache(image, cache);
    return true;
}

} // namespace

void BuildColourBackground(Drawing::Bitmap& image, ColorRef colour, bool force)
{
    // The key is the digest of the colour's four bytes, lowest first.
    const Drawing::ByteArray colourBytes = {
        static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
        static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 24)};
    const bool replaced =
        Build(image, LastColourBackgroundWidth, force, colourBytes, [&](Drawing::Graphics& graphics, Size size) {
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            Drawing::LinearGradientBrush brush;
            brush.CreateFromRect(MakeRectF(0, 0, w, h), ConvertColorRefToArgb(LightenColour(colour)),
                                 ConvertColorRefToArgb(colour), Gdiplus::LinearGradientModeBackwardDiagonal);
            graphics.FillRectangle(brush, 0, 0, w, h);
            brush.Delete();
        });
    if (replaced) ColourBackgroundColour = colour;
}

void BuildScreenBackground(Drawing::Bitmap& image, const Drawing::ByteArray& sourceBytes, bool force)
{
    Build(image, LastScreenBackgroundWidth, force, sourceBytes, [&](Drawing::Graphics& graphics, Size) {
        Drawing::Bitmap source;
        source.FromBytes(sourceBytes);
        const float w = static_cast<float>(source.GetWidth());
        const float h = static_cast<float>(source.GetHeight());
        const ColorRef average = GetAverageImageColour(sourceBytes);
        graphics.Clear(ConvertColorRefToArgb(average, 255));
        graphics.ResetClip();
        Drawing::CachedBitmap cached;
        cached.Create(source, graphics);
        graphics.DrawCachedBitmap(cached, 0, 0);
        cached.Delete();
        // The filled rectangles lie one pixel past their gradients: with the brushes' Tile
        // wrap mode, that last row or column repeats the gradient's start.
        FadeEdge(graphics, {w - 50, 0, 50, h}, average, 20, 250, Gdiplus::LinearGradientModeHorizontal,
                 {w - 49, 0, 50, h});
        FadeEdge(graphics, {w - 50, h - 50, 50, 50}, average, 0, 1, Gdiplus::LinearGradientModeForwardDiagonal,
                 {w - 49, h - 49, 50, 50});
        FadeEdge(graphics, {0, h - 50, w, 50}, average, 20, 250, Gdiplus::LinearGradientModeVertical,
                 {0, h - 49, w, 50});
        source.Dispose();
        graphics.Delete();
    });
}

void RebuildBackgroundForScreen()
{
    if (BackgroundSourceBytes.empty())
        BuildColourBackground(*BackgroundImage, ColourBackgroundColour, false);
    else
        BuildScreenBackground(*BackgroundImage, BackgroundSourceBytes, false);
}

ColorRef GetAverageImageColour(const Drawing::ByteArray& imageBytes)
{
    Drawing::Bitmap pixel;
    pixel.Create(1, 1);
    Drawing::Image image;
    image.FromBytes(imageBytes);
    Drawing::Graphics graphics;
    graphics.FromImage(pixel);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImageRect(image, 0, 0, 1, 1);
    const ColorRef average = ConvertArgbToColorRef(pixel.GetPixel(0, 0));
    // The bitmap goes first, then the graphics on it, then the image: the order this helper
    // has always had. GDI+'s reference sets no order between an image and a Graphics made on
    // it, and nothing is drawn once the bitmap has gone.
    pixel.Dispose();
    graphics.Delete();
    image.Dispose();
    return average;
}

} // namespace Skin
