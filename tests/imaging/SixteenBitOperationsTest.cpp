// The kit's work on 16-bit pictures: every operation leaves the picture at 16 bits with the
// colours the same operation gives a 24-bit picture of the same colours, each channel at its
// nearest of the 32 levels a 16-bit pixel holds.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ColourAdjust.h"
#include "platform/imaging/Effects.h"
#include "platform/imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

// A channel held in 5 bits (nearest level), read back at 8 (the 5 bits repeated).
uint8_t Held(uint8_t level)
{
    // Adding 127 before dividing by 255 rounds to the nearest level: 21 gives (651 + 127) / 255 =
    // 3, read back as 24. The ends stay exact, 0 as 0 and 255 as 31 and then 255.
    const int five = (level * 31 + 127) / 255;
    return static_cast<uint8_t>(five << 3 | five >> 2);
}

Color HeldColour(Color c)
{
    return MakeColor(Held(plat::gdi::RedOf(c)), Held(plat::gdi::GreenOf(c)), Held(plat::gdi::BlueOf(c)));
}

imaging::Bitmap Picture(int32_t bits)
{
    imaging::Bitmap picture;
    EXPECT_EQ(imaging::CreateBitmap(picture, 12, 7, bits), imaging::status::Success);
    // Colours are reduced to 5-bit levels before they are stored, so both depths start from the
    // same picture and a later difference can come from the operation alone. The products in x and
    // y vary each channel differently; the blue one reaches 462 and is wrapped to a byte.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 12; ++x)
            picture.SetPixelColor(x, y, HeldColour(MakeColor(uint8_t(x * 21), uint8_t(y * 36), uint8_t((x * y * 7) % 256))));
    return picture;
}

TEST(SixteenBitOperations, KeepSixteenBitsAndGiveTheColoursOfTwentyFour)
{
    // A falling table, from 255 at level 0 to 128 at level 255, so a remapped picture cannot be
    // mistaken for an untouched one. Being static, it can be used in the lambdas below without a
    // capture.
    static const uint8_t* const Table = [] {
        static uint8_t table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<uint8_t>(255 - i / 2);
        return table;
    }();
    const struct {
        const char* name;
        std::function<int(imaging::Bitmap&)> work;
    } cases[] = {
        {"invert", [](imaging::Bitmap& b) { return imaging::Invert(b); }},
        {"saturation", [](imaging::Bitmap& b) { return imaging::ChangeSaturation(b, 400); }},
        {"grey", [](imaging::Bitmap& b) { return imaging::ConvertToGrey(b, 0); }},
        {"levels", [](imaging::Bitmap& b) { return imaging::RemapLevels(b, Table, 0); }},
        {"gamma", [](imaging::Bitmap& b) { return imaging::GammaCorrect(b, 180); }},
        {"flip", [](imaging::Bitmap& b) { return imaging::FlipPicture(b); }},
        {"reverse", [](imaging::Bitmap& b) { return imaging::ReversePicture(b); }},
        {"rotate", [](imaging::Bitmap& b) { return imaging::Rotate(b, 9000, 0xFFFFFF); }},
        {"copy", [](imaging::Bitmap& b) {
             // The copied part replaces the picture it came from, because the loop below looks at
             // `b` for the result.
             imaging::Bitmap part;
             const int result = imaging::CopyRect(part, b, {2, 1, 9, 5});
             b = part;
             return result;
         }},
        {"swirl", [](imaging::Bitmap& b) { return imaging::Swirl(b, 90, {6, 3}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        imaging::Bitmap deep = Picture(24), shallow = Picture(16);
        ASSERT_EQ(c.work(deep), imaging::status::Success);
        ASSERT_EQ(c.work(shallow), imaging::status::Success);
        EXPECT_EQ(shallow.bitsPerPixel, 16);
        // An operation may change the size; both must agree before pixels are read by the 24-bit
        // picture's coordinates.
        ASSERT_EQ(shallow.width, deep.width);
        ASSERT_EQ(shallow.height, deep.height);
        int wrong = 0;
        for (int32_t y = 0; y < deep.height; ++y)
            for (int32_t x = 0; x < deep.width; ++x)
                wrong += shallow.GetPixelColor(x, y) != HeldColour(deep.GetPixelColor(x, y));
        // Counting the differing pixels gives one failure per operation instead of one per pixel.
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
