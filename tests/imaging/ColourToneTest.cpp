// The kit's tone operations of the picture tools: noise on chosen channels, hue tint and the
// two-colour intensity split.

#include "platform/imaging/ColourTone.h"
#include "platform/imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

// Uses EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
// function that returns a bitmap.
imaging::Bitmap Filled(int32_t width, int32_t height, int32_t bits, Color colour)
{
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, bits), imaging::status::Success);
    EXPECT_EQ(imaging::FillBitmap(bitmap, colour), imaging::status::Success);
    return bitmap;
}

TEST(ColourTone, NoiseMovesOnlyTheChosenChannelsWithinTheAmountAndRepeatsItself)
{
    const Color grey = MakeColor(128, 128, 128);
    const struct {
        int32_t channel;
        bool red, green, blue; // which channels may move
    } cases[] = {{imaging::channel::All, true, true, true},
                 {imaging::channel::Red, true, false, false},
                 {imaging::channel::Green, false, true, false},
                 {imaging::channel::Blue, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        imaging::Bitmap bitmap = Filled(20, 20, 24, grey);
        ASSERT_EQ(imaging::AddNoise(bitmap, 200, c.channel), imaging::status::Success);
        // A second bitmap with the same start must get the same noise, so AddNoise may not carry
        // random state from one call to the next.
        imaging::Bitmap again = Filled(20, 20, 24, grey);
        imaging::AddNoise(again, 200, c.channel);
        EXPECT_EQ(bitmap.data, again.data);
        int moved = 0;
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                const Color p = bitmap.GetPixelColor(x, y);
                const int levels[3] = {plat::gdi::RedOf(p), plat::gdi::GreenOf(p), plat::gdi::BlueOf(p)};
                const bool may[3] = {c.red, c.green, c.blue};
                for (int k = 0; k < 3; ++k) {
                    // 200 tenths of a percent of 255 is 51 levels.
                    EXPECT_LE(std::abs(levels[k] - 128), may[k] ? 51 : 0);
                    // Counts levels, not pixels: up to 400 for a single channel and 1200 for all
                    // three.
                    moved += levels[k] != 128;
                }
            }
        // Guards against noise that passes the limits by doing almost nothing. With one channel,
        // more than half of the 400 pixels must have moved.
        EXPECT_GT(moved, 200);
    }
    imaging::Bitmap untouched = Filled(4, 4, 24, grey);
    const std::vector<uint8_t> before = untouched.data;
    // An amount of 0 succeeds and leaves each byte alone, while a bitmap without pixels is
    // reported as NotAllocated.
    EXPECT_EQ(imaging::AddNoise(untouched, 0, imaging::channel::All), imaging::status::Success);
    EXPECT_EQ(untouched.data, before);
    imaging::Bitmap empty;
    EXPECT_EQ(imaging::AddNoise(empty, 100, 0), imaging::status::NotAllocated);
}

TEST(ColourTone, TintTurnsHuesAndLeavesGreys)
{
    // Turning by 120 degrees takes red to green and by -120 takes it to blue, so negative angles
    // are valid. 360 is a full turn back to the same colour, and a grey has no hue to turn.
    const struct {
        Color from;
        int32_t degrees;
        Color to;
    } cases[] = {{MakeColor(255, 0, 0), 120, MakeColor(0, 255, 0)},
                 {MakeColor(255, 0, 0), -120, MakeColor(0, 0, 255)},
                 {MakeColor(0, 0, 255), 360, MakeColor(0, 0, 255)},
                 {MakeColor(90, 90, 90), 77, MakeColor(90, 90, 90)}};
    for (const auto& c : cases) {
        imaging::Bitmap bitmap = Filled(2, 2, 24, c.from);
        ASSERT_EQ(imaging::TintHues(bitmap, c.degrees), imaging::status::Success);
        // The mask drops the top byte, so only red, green and blue are compared.
        EXPECT_EQ(bitmap.GetPixelColor(1, 1) & 0xFFFFFF, c.to) << c.degrees;
    }
}

TEST(ColourTone, IntensityDetectionTakesTheLevelOfTheChosenChannel)
{
    const Color in = MakeColor(0, 0, 0);
    const Color out = MakeColor(255, 255, 255);
    // The mean is (200 + 40 + 90) / 3 = 110. It differs from all three channels, so reading the
    // wrong level changes a result: green 41..255 would match if the mean were taken.
    const Color pixel = MakeColor(200, 40, 90); // mean 110
    // Both limits belong to the range: red 200..200 matches 200 and blue 0..90 matches 90. Moving
    // the lower limit one above the level, as in 111, 41 and 91, gives the outside colour.
    const struct {
        int32_t channel, lower, upper;
        Color expected;
    } cases[] = {{imaging::channel::All, 100, 120, in},   {imaging::channel::All, 111, 255, out},
                 {imaging::channel::Red, 200, 200, in},   {imaging::channel::Green, 41, 255, out},
                 {imaging::channel::Blue, 0, 90, in},     {imaging::channel::Blue, 91, 255, out}};
    for (const auto& c : cases) {
        imaging::Bitmap bitmap = Filled(3, 3, 24, pixel);
        ASSERT_EQ(imaging::DetectIntensity(bitmap, c.lower, c.upper, in, out, c.channel), imaging::status::Success);
        EXPECT_EQ(bitmap.GetPixelColor(0, 2) & 0xFFFFFF, c.expected)
            << c.channel << " " << c.lower << ".." << c.upper;
    }
}

} // namespace
