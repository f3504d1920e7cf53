#include "skin/core/Colours.h"

#include <gtest/gtest.h>

using namespace Skin;

TEST(Colours, ConvertBetweenColorRefAndArgb)
{
    EXPECT_EQ(0xFF0060C0u, ConvertColorRefToArgb(0x00C06000));
    EXPECT_EQ(0x000060C0u, ConvertColorRefToArgb(0x00C06000, 0));
    EXPECT_EQ(0x140060C0u, ConvertColorRefToArgb(0xAAC06000, 20));      // top byte ignored
    EXPECT_EQ(0x2A0060C0u, ConvertColorRefToArgb(0x00C06000, 0x12A));   // alpha & 0xFF

    std::uint8_t alpha = 0;
    EXPECT_EQ(0x00302010u, ConvertArgbToColorRef(0x80102030, &alpha));
    EXPECT_EQ(0x80, alpha);
    EXPECT_EQ(0x00302010u, ConvertArgbToColorRef(0x80102030));
    for (ColorRef c : {0x00000000u, 0x00C06000u, 0x00FFFFFFu, 0x00123456u})
        EXPECT_EQ(c, ConvertArgbToColorRef(ConvertColorRefToArgb(c))) << std::hex << c;
}

TEST(Colours, ContrastTextColourTurnsBlackFromAChannelSumOf383)
{
    EXPECT_EQ(0x00FFFFFFu, PickContrastTextColour(0x00C06000));  // 288
    EXPECT_EQ(0x00FFFFFFu, PickContrastTextColour(0x007F7F80));  // 382
    EXPECT_EQ(0x00000000u, PickContrastTextColour(0x007F8080));  // 383
    EXPECT_EQ(0x00000000u, PickContrastTextColour(0x00FFFFFF));
}

TEST(Colours, LightenMixesWithWhiteStepByStep)
{
    const struct {
        ColorRef colour;
        Drawing::Optional<std::int32_t> steps;
        ColorRef expected;
    } cases[] = {
        {0x00000000, 1, 0x007F7F7F},
        {0x00000000, 2, 0x00BFBFBF},
        {0x00000000, 3, 0x00DFDFDF},
        {0x00C06000, 1, 0x00DFAF7F},
        {0x00C06000, {}, 0x00EFD7BF},      // left out: two steps
        {0x00C06000, 0, 0x00C06000},
        {0x00C06000, -5, 0x00C06000},
        {0x00C06000, 2147483647, 0x00FEFEFE},  // the floor never reaches 255
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, LightenColour(c.colour, c.steps)) << std::hex << c.colour;
}

TEST(Colours, MixInvertAndSplit)
{
    EXPECT_EQ(0x007F7F7Fu, MixColours(0x00000000, 0x00FFFFFF));
    EXPECT_EQ(0x00010203u, MixColours(0x00020406, 0x00000001));
    EXPECT_EQ(0x003F9FFFu, InvertColour(0x00C06000));
    std::vector<std::int32_t> channels = {9, 9, 9, 9};
    SplitColourToRgb(0x00C06010, channels);
    EXPECT_EQ((std::vector<std::int32_t>{0x10, 0x60, 0xC0}), channels);
}
