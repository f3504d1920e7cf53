#include "skin/platform/Settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using namespace Skin;

TEST(SettingsNumbers, ReadAsTheSettingsFilesWriteThemAndSurviveWhatHandsDoToThem)
{
    const struct {
        const char* text;
        std::int32_t real;
        std::int32_t integer;
    } cases[] = {
        {"12607488", 12607488, 12607488},
        {"-12", -12, -12},
        {"  +42", 42, 42},
        {"1e3", 1000, 1},
        {"2.9", 2, 2},
        {"-2.9", -2, -2},
        {"12abc", 12, 12},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"e5", 0, 0},
        {"0x1A", 0, 0},
        {"inf", 0, 0},
        {"１２３", 123, 123},            // full-width digits
        {"－４５", -45, -45},            // full-width minus
        {"３．７", 3, 3},
        {"１．５e2", 150, 1},            // the full-width point shows only before an exponent
        {"1e", 1, 1},
        {"99999999999", 2147483647, 2147483647},
        {"-99999999999", -2147483647 - 1, -2147483647 - 1},
        {"1e400", 2147483647, 1},
        {"4294967295", 2147483647, 2147483647},
        {"宋体12", 0, 0},                 // a double-byte letter stops the number
        {"＋４５", 45, 45},              // full-width plus
        {"１ｅ３", 1, 1},                // a full-width letter is no exponent
        {"\t7", 7, 7},
        {"   ", 0, 0},
        {".5e1", 5, 0},                   // digits after the point alone make a number
        {"1.5e2", 150, 1},
        {"1E3", 1000, 1},
        {"1e+2", 100, 1},
        {"25e-1", 2, 25},
        {"1e+", 1, 1},
        {"+-5", 0, 0},
        {"1.2.3", 1, 1},
        {"-0.9", 0, 0},
        {"0012", 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.real, ParseSettingsReal(c.text)) << c.text;
        EXPECT_EQ(c.integer, ParseSettingsInteger(c.text)) << c.text;
    }
}

TEST(SettingsText, MissingFilesAndKeysReadAsEmpty)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "settings-test.ini";
    DeleteFileA(path.c_str());
    EXPECT_EQ("", ReadSettingsText(path, "rgb", "img_rgb"));
    WritePrivateProfileStringA("rgb", "img_rgb", "255", path.c_str());
    WritePrivateProfileStringA("rgb", "text_rgb1", "", path.c_str());
    EXPECT_EQ("255", ReadSettingsText(path, "rgb", "img_rgb"));
    EXPECT_EQ("", ReadSettingsText(path, "rgb", "text_rgb1"));
    EXPECT_EQ("", ReadSettingsText(path, "rgb", "text_rgb2"));
    EXPECT_EQ("", ReadSettingsText(path, "pm", "1"));
    // A value is read into 10240 bytes: 10239 of them and the terminating zero.
    WritePrivateProfileStringA("rgb", "img_rgb", (std::string(12000, '7')).c_str(), path.c_str());
    EXPECT_EQ(std::string(10239, '7'), ReadSettingsText(path, "rgb", "img_rgb"));
    DeleteFileA(path.c_str());
}
