// The theme colours, their settings file and the cached background, against an
// application-data folder of the test's own.
#include "skin/Engine.h"
#include "skin/core/Background.h"
#include "skin/core/Cache.h"
#include "skin/core/Colours.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/platform/Digest.h"
#include "skin/platform/Settings.h"
#include "skin/platform/WindowMessages.h"

#include "drawing/Graphics.h"

#include "support/MessageBoxWatch.h"
#include "support/EngineGlobals.h"
#include "support/ImageFormats.h"
#include "support/Pixels.h"
#include "support/Process.h"
#include "support/ShellFolders.h"
#include "support/TestWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "support/Wine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Skin;
using TestSupport::JpegFormat;
using TestSupport::PngFormat;

namespace {

const char ColourKey[] = "90afea1eeb37be7a93471c36152ab43a";  // MD5 of 00 60 C0 00
const char EmptyKey[] = "d41d8cd98f00b204e9800998ecf8427e";

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

FILETIME Written(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Sets a file's modification time back to a day long past and answers it, so that a later
// write shows whatever the file system's clock resolution.
FILETIME Backdate(const std::string& path)
{
    SYSTEMTIME past = {2001, 1, 1, 1, 12, 0, 0, 0};
    FILETIME time = {};
    SystemTimeToFileTime(&past, &time);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, file) << path;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time)) << path;
    CloseHandle(file);
    return Written(path);
}

bool Same(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain picture of one colour (grey unless given) and the given size, encoded in the given
// format.
Drawing::ByteArray PlainPicture(int width, int height, const Drawing::Text& format, Argb colour = 0xFF808080)
{
    Drawing::Bitmap picture;
    picture.Create(width, height);
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    graphics.Clear(colour);
    graphics.Delete();
    return picture.SaveToBytes(format.c_str());
}

std::string EncodedImage(int width, int height, const Drawing::Text& format)
{
    const Drawing::ByteArray bytes = PlainPicture(width, height, format);
    return std::string(bytes.begin(), bytes.end());
}

// Within a few steps per channel: a gradient's corner or a faded edge ends just short of its
// colour.
void ExpectNear(Argb expected, Argb actual)
{
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(TestSupport::Channel(expected, shift), TestSupport::Channel(actual, shift), 12)
            << std::hex << expected << " " << actual;
}

class ThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        appData_ = std::string(temp) + "theme-test-appdata";
        RemoveTree(appData_);
        CreateDirectoryA(appData_.c_str(), nullptr);
        appDataValue_ = std::make_unique<TestSupport::ShellFolderOverride>(HKEY_CURRENT_USER, "", "AppData");
        SetAppData(appData_);
        TestSupport::ResetEngineGlobals();
        CacheFilesEnabled = 1;
        boxes_.reset(new TestSupport::MessageBoxWatch);
    }
    void TearDown() override
    {
        boxes_.reset();
        DestroyGlobals();
        appDataValue_.reset();
        RemoveTree(appData_);
    }

    static void RemoveTree(const std::string& folder)
    {
        std::string from = folder + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationA(&op);
    }

    void SetAppData(const std::string& path)
    {
        current_ = path;
        if (path.empty())
            appDataValue_->Remove();
        else
            appDataValue_->Set(REG_SZ, TestSupport::Stored(path));
    }

    // The engine's folder for a key under the application-data folder now set.
    std::string Folder(const char* key) const { return current_ + "\\Qelvan\\" + key + "\\"; }
    std::string Jpeg(const char* key = ColourKey) const { return Folder(key) + key + ".jpg"; }
    std::string Side(const char* key = ColourKey) const { return Jpeg(key) + ".data"; }
    int RecordedWidth(const char* key = ColourKey) const
    {
        return GetPrivateProfileIntA("pm", "1", -1, Side(key).c_str());
    }

    void Build(bool force = true)
    {
        BuildColourBackground(*BackgroundImage, 0x00C06000, force);
    }
    void ExpectScreenSizedBackground()
    {
        EXPECT_EQ(static_cast<UINT>(ScreenWidth() + 10), BackgroundImage->GetWidth());
        EXPECT_EQ(static_cast<UINT>(ScreenHeight() + 10), BackgroundImage->GetHeight());
    }

    std::string appData_;
    std::unique_ptr<TestSupport::MessageBoxWatch> boxes_;
    std::string current_;
    std::unique_ptr<TestSupport::ShellFolderOverride> appDataValue_;
};

TEST_F(ThemeTest, AFreshProfileGetsTheDerivedColoursAndAScreenSizedCachedBackground)
{
    SetSkinColour(0x00C06000);
    EXPECT_EQ(0x00C06000u, SkinBaseColour);
    EXPECT_EQ(0x00FFFFFFu, SkinTextColour);
    EXPECT_EQ(0x00000000u, SkinGlowColour);
    ExpectScreenSizedBackground();
    EXPECT_TRUE(Exists(Jpeg()));
    EXPECT_EQ(ScreenWidth(), RecordedWidth());
    EXPECT_EQ(ScreenHeight(), static_cast<int>(GetPrivateProfileIntA("pm", "2", -1, Side().c_str())));
    Drawing::Image saved;
    ASSERT_TRUE(saved.FromFile(Jpeg().c_str()));
    EXPECT_EQ(static_cast<UINT>(ScreenWidth() + 10), saved.GetWidth());
    // The colours' own folder (digest of no bytes) did not exist, so no settings file yet.
    EXPECT_FALSE(Exists(Folder(EmptyKey) + EmptyKey + ".db"));
    EXPECT_TRUE(boxes_->Shown().empty());
}

TEST_F(ThemeTest, ASecondStartLoadsTheCacheAndRewritesNothing)
{
    Build();
    const FILETIME jpeg = Backdate(Jpeg()), side = Backdate(Side());
    LastColourBackgroundWidth = 0;  // a new process
    Build();
    ExpectScreenSizedBackground();
    EXPECT_TRUE(Same(jpeg, Written(Jpeg())));
    EXPECT_TRUE(Same(side, Written(Side())));
}

// Full-width digits, as a hand edit on a Chinese system writes them.
std::string FullWidth(int number)
{
    std::string text;
    for (char digit : std::to_string(number)) text += {'\xA3', static_cast<char>(digit + 0x80)};
    return text;
}

TEST_F(ThemeTest, ACacheMadeForANarrowerScreenOrWithoutItsSideFileIsRebuilt)
{
    const std::string screen = std::to_string(ScreenWidth());
    const struct {
        const char* what;
        std::string recorded;  // "": no side file
        bool reused;
    } cases[] = {
        {"recorded wider", std::to_string(ScreenWidth() + 320), true},
        {"recorded equal", screen, true},
        {"recorded narrower", std::to_string(ScreenWidth() - 320), false},
        {"no side file", "", false},
        // The width is an integer: the reading stops at the first non-digit.
        {"recorded with an exponent", "1e9", false},
        {"recorded in full-width digits", FullWidth(ScreenWidth()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LastColourBackgroundWidth = 0;
        Build();
        DeleteFileA(Side().c_str());
        if (!c.recorded.empty()) WritePrivateProfileStringA("pm", "1", c.recorded.c_str(), Side().c_str());
        LastColourBackgroundWidth = 0;
        Build();
        ExpectScreenSizedBackground();
        EXPECT_EQ(c.reused ? c.recorded : screen, ReadSettingsText(Side(), "pm", "1"));
    }
}

TEST_F(ThemeTest, AWiderScreenWithinTheProcessRebuildsAndANarrowerOrEqualOneDoesNot)
{
    Build();
    const FILETIME jpeg = Backdate(Jpeg());
    Build(false);  // same screen, not forced: nothing to do
    EXPECT_TRUE(Same(jpeg, Written(Jpeg())));
    LastColourBackgroundWidth = ScreenWidth() - 1;  // the screen has grown since
    DeleteFileA(Jpeg().c_str());
    Build(false);
    EXPECT_TRUE(Exists(Jpeg()));
}

TEST_F(ThemeTest, ASideFileWithoutItsJpegIsRebuilt)
{
    Build();
    DeleteFileA(Jpeg().c_str());
    WritePrivateProfileStringA("pm", "1", std::to_string(ScreenWidth() + 320).c_str(), Side().c_str());
    LastColourBackgroundWidth = 0;
    Build();
    ExpectScreenSizedBackground();
    EXPECT_TRUE(Exists(Jpeg()));
    EXPECT_EQ(ScreenWidth(), RecordedWidth());
}

TEST_F(ThemeTest, ACachedJpegThatDoesNotLoadOrIsSmallerThanTheBackgroundIsBuiltAndWrittenAgain)
{
    const int w = ScreenWidth() + 10, h = ScreenHeight() + 10;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not an image", "not an image at all"},
        {"truncated", "\xFF\xD8\xFF\xE0\x00\x10JFIF"},
        {"a 10 by 10 JPEG", EncodedImage(10, 10, JpegFormat)},
        {"a 10 by 10 PNG named .jpg", EncodedImage(10, 10, PngFormat)},
        {"a column short", EncodedImage(w - 1, h, JpegFormat)},
        {"a row short", EncodedImage(w, h - 1, JpegFormat)},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Jpeg(), c.bytes);
        ASSERT_EQ(ScreenWidth(), RecordedWidth());  // the side file still vouches for it
        LastColourBackgroundWidth = 0;
        Build();
        ExpectScreenSizedBackground();
        Drawing::Image reloaded;
        EXPECT_TRUE(reloaded.FromFile(Jpeg().c_str())) << "the cache was not written again";
        EXPECT_EQ(static_cast<UINT>(w), reloaded.GetWidth());
        EXPECT_EQ(static_cast<UINT>(h), reloaded.GetHeight());
    }
}

TEST_F(ThemeTest, AnUnwritableCacheShowsTheMessageAndStillGivesABackground)
{
    // A file where the engine's folder should be: neither folder nor JPEG can be made.
    WriteFile(appData_ + "\\Qelvan", "in the way");
    Build();
    ExpectScreenSizedBackground();
    ASSERT_EQ(1u, boxes_->Shown().size());
    EXPECT_EQ("来自用户界面引擎的错误信息|无法写出配置文件：" + Jpeg(), boxes_->Shown()[0]);
}

TEST_F(ThemeTest, AnApplicationDataFolderThatDoesNotExistShowsTheMessageAndStillGivesABackground)
{
    const std::string missing = appData_ + "\\not\\there";
    SetAppData(missing);
    SetSkinColour(0x00C06000);
    ExpectScreenSizedBackground();
    EXPECT_EQ(0x00FFFFFFu, SkinTextColour);
    ASSERT_EQ(1u, boxes_->Shown().size());
    EXPECT_EQ("来自用户界面引擎的错误信息|无法写出配置文件：" + Jpeg(), boxes_->Shown()[0]);
    EXPECT_FALSE(Exists(missing));
}

TEST_F(ThemeTest, AnApplicationDataFolderWithAChineseNameKeepsTheSettingsAndTheCache)
{
    // As under a profile folder named after its user.
    const std::string chinese = appData_ + "\\张三的应用数据";
    ASSERT_TRUE(CreateDirectoryA(chinese.c_str(), nullptr)) << "error " << GetLastError();
    SetAppData(chinese);
    CreateDirectoryA((chinese + "\\Qelvan").c_str(), nullptr);
    CreateDirectoryA(Folder(EmptyKey).c_str(), nullptr);
    SetSkinColour(0x00C06000);
    EXPECT_TRUE(boxes_->Shown().empty());
    ExpectScreenSizedBackground();
    EXPECT_EQ(ScreenWidth(), RecordedWidth());
    const std::string settings = Folder(EmptyKey) + EmptyKey + ".db";
    EXPECT_EQ(12607488u, GetPrivateProfileIntA("rgb", "img_rgb", 0, settings.c_str()));

    // The next start loads the cache and rewrites nothing.
    const FILETIME jpeg = Backdate(Jpeg());
    LastColourBackgroundWidth = 0;
    BackgroundImage->Dispose();
    SetSkinColour(0x00C06000);
    ExpectScreenSizedBackground();
    EXPECT_TRUE(Same(jpeg, Written(Jpeg())));
    EXPECT_TRUE(boxes_->Shown().empty());
}

TEST_F(ThemeTest, WithoutAnApplicationDataFolderNothingIsReadOrWrittenAndNothingShown)
{
    SetAppData("");
    SetSkinColour(0x00C06000);
    ExpectScreenSizedBackground();
    EXPECT_EQ(0x00FFFFFFu, SkinTextColour);
    EXPECT_TRUE(boxes_->Shown().empty());
    EXPECT_FALSE(Exists("\\Qelvan"));
}

TEST_F(ThemeTest, WithTheCacheSwitchOffNothingIsWrittenButTheCacheIsStillRead)
{
    CacheFilesEnabled = 0;
    Build();
    ExpectScreenSizedBackground();
    EXPECT_FALSE(Exists(appData_ + "\\Qelvan"));
    CacheFilesEnabled = 1;
    LastColourBackgroundWidth = 0;
    Build();
    CacheFilesEnabled = 0;
    const FILETIME jpeg = Backdate(Jpeg());
    LastColourBackgroundWidth = 0;
    Build();
    EXPECT_TRUE(Same(jpeg, Written(Jpeg())));
}

TEST_F(ThemeTest, TheColourSettingsFileWinsOverTheColourAndIsReadAsHandsMayHaveWrittenIt)
{
    CreateDirectoryA((appData_ + "\\Qelvan").c_str(), nullptr);
    CreateDirectoryA(Folder(EmptyKey).c_str(), nullptr);
    const std::string settings = Folder(EmptyKey) + EmptyKey + ".db";

    LoadSkinColours(Drawing::ByteArray(), 0x00C06000);  // derived, and written: the folder exists
    EXPECT_EQ("12607488", std::to_string(GetPrivateProfileIntA("rgb", "img_rgb", -1, settings.c_str())));
    EXPECT_EQ(16777215u, GetPrivateProfileIntA("rgb", "text_rgb1", 0, settings.c_str()));
    EXPECT_EQ(0u, GetPrivateProfileIntA("rgb", "text_rgb2", 9, settings.c_str()));

    WriteFile(settings, "[rgb]\r\nimg_rgb=255\r\ntext_rgb1=1e3\r\n");
    LoadSkinColours(Drawing::ByteArray(), 0x00C06000);
    EXPECT_EQ(0x000000FFu, SkinBaseColour);
    EXPECT_EQ(1000u, SkinTextColour);
    EXPECT_EQ(0u, SkinGlowColour);  // missing key

    WriteFile(settings, "[rgb]\r\nimg_rgb=\r\ntext_rgb1=白色\r\ntext_rgb2=１２abc\r\n");
    LoadSkinColours(Drawing::ByteArray(), 0x00C06000);
    EXPECT_EQ(0u, SkinBaseColour);
    EXPECT_EQ(0u, SkinTextColour);
    EXPECT_EQ(12u, SkinGlowColour);
}

// A plain picture of one colour, its channels all different: any filter averages it to itself.
Drawing::ByteArray PlainPng(Argb colour) { return PlainPicture(16, 12, PngFormat, colour); }

TEST(AverageImageColour, IsThePicturesColourAsAColorRefAndBlackForNoPicture)
{
    EXPECT_EQ(0x00604020u, GetAverageImageColour(PlainPng(0xFF204060)));
    EXPECT_EQ(0u, GetAverageImageColour(Drawing::ByteArray{1, 2, 3}));
    EXPECT_EQ(0u, GetAverageImageColour(Drawing::ByteArray()));
}

// Set from a source image, the theme is keyed by the image's digest, and its base colour is
// the image's average unless a colour is given: a given 0 is black, not left out.
TEST_F(ThemeTest, ColoursFromAnImageAreItsAverageUnlessAColourIsGiven)
{
    const Drawing::ByteArray picture = PlainPng(0xFF204060);
    const std::string key = ComputeMd5Hex(picture);
    CreateDirectoryA((appData_ + "\\Qelvan").c_str(), nullptr);
    CreateDirectoryA(Folder(key.c_str()).c_str(), nullptr);
    const std::string settings = Folder(key.c_str()) + key + ".db";
    const struct {
        const char* what;
        Drawing::Optional<ColorRef> colour;
        ColorRef base, text, glow;
    } cases[] = {
        {"left out", {}, 0x00604020, 0x00FFFFFF, 0x00000000},
        {"0 given", 0u, 0x00000000, 0x00FFFFFF, 0x00000000},
        {"a light colour given", 0x00F0F0F0u, 0x00F0F0F0, 0x00000000, 0x00FFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(settings.c_str());
        LoadSkinColours(picture, c.colour);
        EXPECT_EQ(c.base, SkinBaseColour);
        EXPECT_EQ(c.text, SkinTextColour);
        EXPECT_EQ(c.glow, SkinGlowColour);
        EXPECT_EQ(std::to_string(c.base), ReadSettingsText(settings, "rgb", "img_rgb"));
        EXPECT_EQ(std::to_string(c.glow), ReadSettingsText(settings, "rgb", "text_rgb2"));
    }
    EXPECT_FALSE(Exists(Folder(EmptyKey)));
}

TEST_F(ThemeTest, ADisplayChangeRebuildsTheColourBackgroundFromTheColourItWasBuiltFrom)
{
    // The colour-settings file sets the theme's base colour, not the background's.
    const struct {
        const char* settings;  // nullptr: no settings file
        ColorRef base;
    } cases[] = {
        {nullptr, 0x00C06000},
        {"[rgb]\r\nimg_rgb=oops\r\n", 0},
        {"[rgb]\r\nimg_rgb=255\r\n", 0x000000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        RemoveTree(appData_ + "\\Qelvan");
        if (c.settings) {
            CreateDirectoryA((appData_ + "\\Qelvan").c_str(), nullptr);
            CreateDirectoryA(Folder(EmptyKey).c_str(), nullptr);
            WriteFile(Folder(EmptyKey) + EmptyKey + ".db", c.settings);
        }
        LastColourBackgroundWidth = 0;
        SetSkinColour(0x00C06000);
        EXPECT_EQ(c.base, SkinBaseColour);
        const UINT right = BackgroundImage->GetWidth() - 1, bottom = BackgroundImage->GetHeight() - 1;
        // From the twice-lightened colour at the top right to the colour at the bottom left.
        const Argb topRight = BackgroundImage->GetPixel(right, 0);
        const Argb bottomLeft = BackgroundImage->GetPixel(0, bottom);
        ExpectNear(ConvertColorRefToArgb(LightenColour(0x00C06000)), topRight);
        ExpectNear(ConvertColorRefToArgb(0x00C06000), bottomLeft);

        // The screen has grown past the width the cache was made for.
        LastColourBackgroundWidth = ScreenWidth() - 1;
        WritePrivateProfileStringA("pm", "1", std::to_string(ScreenWidth() - 1).c_str(), Side().c_str());
        RebuildBackgroundForScreen();
        ExpectScreenSizedBackground();
        EXPECT_EQ(topRight, BackgroundImage->GetPixel(right, 0));
        EXPECT_EQ(bottomLeft, BackgroundImage->GetPixel(0, bottom));
        EXPECT_EQ(ScreenWidth(), RecordedWidth()) << "the colour's cache was not rebuilt";
    }
}

TEST_F(ThemeTest, AScreenBackgroundOfUndecodableBytesIsOpaqueBlack)
{
    BuildScreenBackground(*BackgroundImage, Drawing::ByteArray{1, 2, 3}, true);
    ExpectScreenSizedBackground();
    EXPECT_EQ(0xFF000000u, BackgroundImage->GetPixel(100, 100));
}

// A 100x60 picture as PNG bytes: red in its top-left quarter, blue elsewhere, so that both
// faded edges run through blue.
Drawing::ByteArray RedBluePng()
{
    Drawing::Bitmap picture;
    picture.Create(100, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) picture.SetPixel(x, y, x < 50 && y < 30 ? 0xFFFF0000 : 0xFF0000FF);
    return picture.SaveToBytes(PngFormat.c_str());
}

TEST_F(ThemeTest, AScreenBackgroundShowsItsSourceOnItsAverageColourWithTheEdgesFadedIntoIt)
{
    const Drawing::ByteArray source = RedBluePng();
    ASSERT_FALSE(source.empty());
    // Windows filters the picture down to one pixel; Wine's GDI+ samples one. Either way the
    // background is laid on what the engine takes for the average, which is not blue.
    const ColorRef average = GetAverageImageColour(source);
    EXPECT_GT(GetRValue(average), 40);
    const Argb fill = ConvertColorRefToArgb(average, 255);

    BuildScreenBackground(*BackgroundImage, source, true);
    ExpectScreenSizedBackground();
    EXPECT_EQ(0xFFFF0000u, BackgroundImage->GetPixel(5, 5));   // the source, at its natural size
    EXPECT_EQ(fill, BackgroundImage->GetPixel(300, 200));      // beyond it, its average colour
    ExpectNear(fill, BackgroundImage->GetPixel(99, 5));        // the right edge, faded
    ExpectNear(fill, BackgroundImage->GetPixel(5, 59));        // the bottom edge, faded
    // The bands are filled from one pixel past their gradients' start: the column and the row
    // where the gradients begin keep the source as it is.
    EXPECT_EQ(0xFF0000FFu, BackgroundImage->GetPixel(50, 10));
    const std::string key = ComputeMd5Hex(source);
    EXPECT_TRUE(Exists(Jpeg(key.c_str())));

    // A display change on a wider screen builds from the same source bytes.
    DeleteFileA(Jpeg(key.c_str()).c_str());
    BackgroundSourceBytes = source;
    LastScreenBackgroundWidth = 0;
    BackgroundImage->Dispose();
    RebuildBackgroundForScreen();
    ExpectScreenSizedBackground();
    EXPECT_EQ(0xFFFF0000u, BackgroundImage->GetPixel(5, 5));
    BackgroundSourceBytes.clear();
}

// Each builder, and the display change through either of them, against the width it last
// built for: a marked pixel survives exactly when nothing was built or loaded.
TEST_F(ThemeTest, EachBuilderRebuildsForAWiderScreenOrWhenForcedAndOtherwiseLeavesTheImage)
{
    const Drawing::ByteArray source = RedBluePng();
    enum Builder { Colour, Screen, DisplayChangeColour, DisplayChangeScreen };
    const struct {
        Builder builder;
        int lastWidth;  // relative to the screen's width
        bool force;
        bool rebuilt;
    } cases[] = {
        {Colour, -1, false, true},   {Colour, 0, false, false},  {Colour, 1, false, false},
        {Colour, 0, true, true},     {Colour, 1, true, true},    {Screen, -1, false, true},
        {Screen, 0, false, false},   {Screen, 1, false, false},  {Screen, 0, true, true},
        {DisplayChangeColour, -1, false, true},  {DisplayChangeColour, 0, false, false},
        {DisplayChangeScreen, -1, false, true},  {DisplayChangeScreen, 0, false, false},
    };
    constexpr Argb Marker = 0xFF123456;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "builder " << c.builder << ", last width " << c.lastWidth << ", force "
                                        << c.force);
        const bool screen = c.builder == Screen || c.builder == DisplayChangeScreen;
        // A background and its cache for this screen.
        if (screen)
            BuildScreenBackground(*BackgroundImage, source, true);
        else
            Build();
        ASSERT_NE(Marker, BackgroundImage->GetPixel(0, 0));
        BackgroundImage->SetPixel(0, 0, Marker);
        std::int32_t& last = screen ? LastScreenBackgroundWidth : LastColourBackgroundWidth;
        std::int32_t& other = screen ? LastColourBackgroundWidth : LastScreenBackgroundWidth;
        last = ScreenWidth() + c.lastWidth;
        other = 0;  // the other builder would build, were it asked
        BackgroundSourceBytes = c.builder == DisplayChangeScreen ? source : Drawing::ByteArray();

        switch (c.builder) {
        case Colour: Build(c.force); break;
        case Screen: BuildScreenBackground(*BackgroundImage, source, c.force); break;
        default: RebuildBackgroundForScreen(); break;
        }
        ExpectScreenSizedBackground();
        EXPECT_EQ(!c.rebuilt, BackgroundImage->GetPixel(0, 0) == Marker);
        EXPECT_EQ(c.rebuilt ? ScreenWidth() : ScreenWidth() + c.lastWidth, last);
        EXPECT_EQ(0, other);
    }
    BackgroundSourceBytes.clear();
}

// The display change rebuilds from the colour the background shows, which a build that did
// not happen leaves as it was.
TEST_F(ThemeTest, ABuildThatDidNotHappenLeavesTheColourTheDisplayChangeRebuildsFrom)
{
    Build();
    BuildColourBackground(*BackgroundImage, 0x000000FF, false);  // same screen: nothing to do
    EXPECT_EQ(0x00C06000u, ColourBackgroundColour);
    const UINT bottom = BackgroundImage->GetHeight() - 1;
    ExpectNear(ConvertColorRefToArgb(0x00C06000), BackgroundImage->GetPixel(0, bottom));

    LastColourBackgroundWidth = ScreenWidth() - 1;
    RebuildBackgroundForScreen();
    ExpectNear(ConvertColorRefToArgb(0x00C06000), BackgroundImage->GetPixel(0, bottom));

    BuildColourBackground(*BackgroundImage, 0x000000FF, true);
    EXPECT_EQ(0x000000FFu, ColourBackgroundColour);
    LastColourBackgroundWidth = ScreenWidth() - 1;
    RebuildBackgroundForScreen();
    ExpectNear(ConvertColorRefToArgb(0x000000FF), BackgroundImage->GetPixel(0, bottom));
}

// A window that records the engine's messages in the order they arrive.
std::vector<std::pair<HWND, UINT>> received;
LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SkinMsgRebuildTitle || message == SkinMsgRecompose) received.emplace_back(window, message);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ThemeTest, SetSkinColourTellsEachSkinnedWindowInTurn)
{
    TestSupport::RegisterTestWindowClass("ThemeTestRecorder", Record);
    HWND a = CreateWindowA("ThemeTestRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowA("ThemeTestRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    received.clear();
    SetSkinColour(0x00C06000);
    EXPECT_TRUE(received.empty());
    SkinnedWindows = {a, b};
    SetSkinColour(0x00C06000);
    const std::vector<std::pair<HWND, UINT>> expected = {
        {a, SkinMsgRebuildTitle}, {a, SkinMsgRecompose}, {b, SkinMsgRebuildTitle}, {b, SkinMsgRecompose}};
    EXPECT_EQ(expected, received);
    SkinnedWindows.clear();
    DestroyWindow(a);
    DestroyWindow(b);
}

} // namespace

namespace {

TEST_F(ThemeTest, StartUpTurnsTheSwitchesOnChoosesTheFontAndSetsTheTheme)
{
    ASSERT_EQ(0, StartSkinEngine());
    EXPECT_EQ(1, CacheFilesEnabled);
    EXPECT_EQ(1, TextGlowEnabled);
    // The test prefix maps "宋体" to an installed family but not "微软雅黑".
    EXPECT_EQ("宋体", DefaultFontName);
    EXPECT_EQ(0x00C06000u, SkinBaseColour);
    EXPECT_EQ(0x00FFFFFFu, SkinTextColour);
    EXPECT_EQ(0x00000000u, SkinGlowColour);
    ExpectScreenSizedBackground();
    EXPECT_TRUE(SkinnedWindows.empty());
    EXPECT_NE(0u, GdiplusToken);
}

TEST_F(ThemeTest, AFontFamilyThatCannotBeMadeLeavesTheUiFontAsItWas)
{
    DefaultFontName = "宋体";
    EXPECT_FALSE(TrySetDefaultFont("No Such Family"));
    EXPECT_EQ("宋体", DefaultFontName);
    EXPECT_TRUE(TrySetDefaultFont("黑体"));
    EXPECT_EQ("黑体", DefaultFontName);
}

TEST(EngineStartGdiPlus, AsksForVersionOneAndKeepsTheToken)
{
    const ULONG_PTR token = StartGdiPlus();
    EXPECT_NE(0u, token);
    EXPECT_EQ(token, GdiplusToken);
}

// Runs in a child process started by the test below, once "微软雅黑" is mapped to a font.
TEST(EngineYaheiChild, PicksYahei)
{
    if (!std::getenv("ENGINE_YAHEI_CHILD")) GTEST_SKIP() << "runs only as a child process";
    DefaultFontName = "宋体";
    EXPECT_TRUE(TrySetDefaultFont("微软雅黑"));
    EXPECT_EQ("微软雅黑", DefaultFontName);
}

TEST(EngineFontChoice, WhereYaheiIsInstalledItBecomesTheUiFont)
{
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "installing a font face is Wine's replacement table here";
    EXPECT_EQ(0u, TestSupport::RunSelfWithYaheiInstalled("EngineYaheiChild.PicksYahei", "ENGINE_YAHEI_CHILD"));
}

} // namespace
