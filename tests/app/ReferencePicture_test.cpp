// The skinned start window as the user sees it once it has settled, read from the X screen
// and compared pixel for pixel with the picture kept beside this file
// (reference/start-window.png). Any change of a colour by one level, or of a piece by one
// pixel, anywhere in the window fails it.
//
// When a change is meant to alter the window's look, make the picture again with
// scripts/make-reference.sh, look at it, and commit it with the change.
//
// Fonts: the title's text and the check box's "置顶" are drawn in the CJK faces the test prefix
// maps "宋体" and "黑体" to (Noto Serif and Noto Sans CJK SC, fonts-noto-cjk, see
// scripts/wine-prefix.sh). They are kept in the comparison, as they are part of what the user
// sees and setup.sh installs the same package on every machine; a machine with another
// version of those fonts fails here. A failure says how many of the differing pixels lie
// inside the font areas below and how many outside: only the ones outside can be the
// program's, when the fonts have changed.
#include "support/Process.h"
#include "support/StartWindowUnits.h"
#include "support/XScreen.h"

#include "drawing/Image.h"
#include "support/ImageFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TestSupport::ScreenPixel;

constexpr int W = TestSupport::StartWindowWidth;
constexpr int H = TestSupport::StartWindowHeight;

// Where text is drawn, in the window's coordinates: the caption right of the icon, across the
// title band to the caption buttons, and the check box's own caption right of its box.
constexpr RECT FontAreas[] = {{28, 0, W - 106, 32}, {804, 32, 840, 48}};

bool InFontArea(int x, int y)
{
    for (const RECT& r : FontAreas)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

const std::string Viewer = TestSupport::ExecutableFolder() + "viewer_probe.exe";

// The picture as GDI+ reads it from a PNG file, as 0x00RRGGBB row by row; empty when there is
// none of the window's size.
std::vector<ScreenPixel> LoadPicture(const char* path)
{
    Drawing::Bitmap bitmap;
    if (!bitmap.FromFile(path) || bitmap.GetWidth() != W || bitmap.GetHeight() != H) return {};
    Drawing::BitmapData data;
    if (!bitmap.LockBits(Drawing::Rect{0, 0, W, H}, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, data))
        return {};
    std::vector<ScreenPixel> pixels(W * H);
    for (int y = 0; y < H; ++y) {
        const auto* row = reinterpret_cast<const ScreenPixel*>(static_cast<const char*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < W; ++x) pixels[y * W + x] = row[x] & 0xFFFFFF;
    }
    bitmap.UnlockBits(data);
    return pixels;
}

bool SavePicture(std::vector<ScreenPixel> pixels, const std::string& path)
{
    for (ScreenPixel& p : pixels) p |= 0xFF000000;
    Drawing::Bitmap bitmap;
    return bitmap.CreateFromScan0(W, H, W * 4, PixelFormat32bppARGB, pixels.data()) &&
           bitmap.SaveToFile(path.c_str(), TestSupport::PngFormat.c_str());
}

// The start after the first one loads the background from the JPEG the first one cached, a few
// levels off the drawn one here and there: the picture is of a first start, whose background
// is drawn. No other test starts the engine with its cache while this one holds the display.
void RemoveBackgroundCache()
{
    char folder[MAX_PATH] = {};
    DWORD size = sizeof folder;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     "AppData", RRF_RT_REG_SZ, nullptr, folder, &size) != ERROR_SUCCESS)
        return;
    const std::string cache = std::string(folder) +
                              "\\Qelvan\\90afea1eeb37be7a93471c36152ab43a\\90afea1eeb37be7a93471c36152ab43a.jpg";
    DeleteFileA(cache.c_str());
    DeleteFileA((cache + ".data").c_str());
}

std::string Hex(ScreenPixel p)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", p);
    return text;
}

TEST(ReferencePicture, TheSettledStartWindowIsTheKeptPicturePixelForPixel)
{
    TestSupport::XScreen screen;
    ASSERT_SCREEN(screen);
    screen.MovePointer(5, 5);  // away from the window and its buttons

    RemoveBackgroundCache();
    TestSupport::ChildProcess viewer;
    ASSERT_TRUE(viewer.Start(Viewer, ""));
    HWND window = viewer.WaitForWindow("FrameworkWindow");
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 250 && !IsWindowVisible(window); ++i) Sleep(20);
    RECT r;
    GetWindowRect(window, &r);
    ASSERT_EQ(W, r.right - r.left);
    ASSERT_EQ(H, r.bottom - r.top);

    // Settled: the same picture twice, 300 ms apart, after the skin's first paint.
    std::vector<ScreenPixel> seen = screen.Grab(r.left, r.top, W, H);
    bool settled = false;
    for (int i = 0; i < 30 && !settled; ++i) {
        Sleep(300);
        std::vector<ScreenPixel> again = screen.Grab(r.left, r.top, W, H);
        settled = again == seen;
        seen.swap(again);
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, viewer.WaitForExit());
    ASSERT_TRUE(settled) << "the window's picture kept changing";

    if (std::getenv("VIEWER_MAKE_REFERENCE")) {
        ASSERT_TRUE(SavePicture(seen, VIEWER_REFERENCE_PICTURE)) << VIEWER_REFERENCE_PICTURE;
        GTEST_SKIP() << "made " << VIEWER_REFERENCE_PICTURE;
    }

    const std::vector<ScreenPixel> kept = LoadPicture(VIEWER_REFERENCE_PICTURE);
    ASSERT_EQ(seen.size(), kept.size()) << "no picture of " << W << " x " << H << " in " << VIEWER_REFERENCE_PICTURE;
    int differing = 0, inFontAreas = 0, maxLevels = 0;
    std::string first;
    RECT bounds = {W, H, -1, -1};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const ScreenPixel a = seen[y * W + x], b = kept[y * W + x];
            if (a == b) continue;
            ++differing;
            inFontAreas += InFontArea(x, y);
            for (int shift : {0, 8, 16})
                maxLevels = std::max(maxLevels, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
            bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, x), std::max<LONG>(bounds.bottom, y)};
            if (differing <= 5)
                first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(a) + " for " + Hex(b);
        }
    if (differing) {
        const std::string path = TestSupport::ExecutableFolder() + "start-window-seen.png";
        SavePicture(seen, path);
        ADD_FAILURE() << differing << " pixels differ (" << inFontAreas << " of them in the font areas), by up to "
                      << maxLevels << " levels, within (" << bounds.left << "," << bounds.top << ")-("
                      << bounds.right << "," << bounds.bottom << "); first:" << first << "; the screen's picture is in "
                      << path;
    }
}

} // namespace
