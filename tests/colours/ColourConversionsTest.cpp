// The colour model conversions, with the values the palette panel and the read-outs show.

#include "colours/elements/ColourConversions.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint32_t Rgb(int red, int green, int blue)
{
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

TEST(ColourConversions, CmykTakesTheCommonPartIntoBlack)
{
    const struct {
        uint32_t rgb;
        int c, m, y, k;
    } cases[] = {
        {Rgb(153, 102, 51), 0, 51, 102, 102}, {Rgb(0, 0, 0), 0, 0, 0, 255},
        {Rgb(255, 255, 255), 0, 0, 0, 0},     {Rgb(255, 0, 0), 0, 255, 255, 0},
        {Rgb(128, 128, 128), 0, 0, 0, 127},
    };
    for (const auto& test : cases) {
        uint8_t c, m, y, k;
        RgbToCmyk(test.rgb, c, m, y, k);
        EXPECT_EQ((std::array<int, 4>{c, m, y, k}), (std::array<int, 4>{test.c, test.m, test.y, test.k}))
            << std::hex << test.rgb;
    }
}

TEST(ColourConversions, CmykBackToRgbHoldsTheSumAt255)
{
    EXPECT_EQ(InvertBrightenedColor(0, 0, 0, 0), Rgb(255, 255, 255));
    EXPECT_EQ(InvertBrightenedColor(200, 0, 0, 100), Rgb(0, 155, 155));
    EXPECT_EQ(InvertColor(0, 255, 255), Rgb(255, 0, 0));
    uint8_t c, m, y;
    RgbToCmy(Rgb(10, 20, 30), c, m, y);
    EXPECT_EQ((std::array<int, 3>{c, m, y}), (std::array<int, 3>{245, 235, 225}));
}

TEST(ColourConversions, HlsOfPureAndGreyColours)
{
    const struct {
        uint32_t rgb;
        double hue, lightness, saturation;
    } cases[] = {
        {Rgb(255, 0, 0), 0.0, 0.5, 1.0},
        {Rgb(0, 0, 255), 240.0, 0.5, 1.0},
        {Rgb(128, 128, 128), -1.0, 128.0 / 255.0, 0.0},
        {Rgb(255, 255, 0), 60.0, 0.5, 1.0}, // red wins the tie with green
        {Rgb(255, 0, 255), 300.0, 0.5, 1.0},
    };
    for (const auto& test : cases) {
        double hue, lightness, saturation;
        RgbToHls(test.rgb, hue, lightness, saturation);
        EXPECT_DOUBLE_EQ(hue, test.hue) << std::hex << test.rgb;
        EXPECT_DOUBLE_EQ(lightness, test.lightness) << std::hex << test.rgb;
        EXPECT_DOUBLE_EQ(saturation, test.saturation) << std::hex << test.rgb;
    }
}

TEST(ColourConversions, HlsToRgbTruncates)
{
    EXPECT_EQ(HlsToRgb(120.0, 0.5, 1.0), Rgb(0, 255, 0));
    EXPECT_EQ(HlsToRgb(-1.0, 0.5, 0.0), Rgb(127, 127, 127));
    EXPECT_EQ(HlsToRgb(0.0, 0.0, 1.0), Rgb(0, 0, 0));
    double red, green, blue;
    HlsToUnitRgb(red, green, blue, 30.0, 0.5, 0.0);
    EXPECT_EQ(red, -1.0); // a defined hue without saturation is marked as an error
    EXPECT_EQ(HueValue(0.2, 0.8, 360.0), 0.2);
    EXPECT_DOUBLE_EQ(HueValue(0.0, 1.0, -30.0), 0.0);
    EXPECT_DOUBLE_EQ(HueValue(0.0, 1.0, 390.0), 0.5);
}

TEST(ColourConversions, HlsRoundTripStaysWithinOneStep)
{
    for (uint32_t rgb : {Rgb(153, 102, 51), Rgb(18, 52, 86), Rgb(250, 10, 128), Rgb(1, 2, 3)}) {
        double hue, lightness, saturation;
        RgbToHls(rgb, hue, lightness, saturation);
        const uint32_t back = HlsToRgb(hue, lightness, saturation);
        for (int shift : {0, 8, 16}) {
            const int original = int(rgb >> shift & 0xFF);
            const int result = int(back >> shift & 0xFF);
            EXPECT_LE(original - result, 1) << std::hex << rgb;
            EXPECT_GE(original - result, 0) << std::hex << rgb;
        }
    }
}

} // namespace
