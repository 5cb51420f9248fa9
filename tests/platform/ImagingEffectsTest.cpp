// The imaging kit's picture effects: neutral settings, size, uniform pictures, regions, refused
// settings and the growth of the change with the strength.

#include "platform/imaging/Effects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {

constexpr int Width = 24;
constexpr int Height = 16;
const plat::Point Centre{12, 8};

// A picture with detail everywhere: every pixel differs from its neighbours.
Bitmap Textured(int bits = 24)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, Width, Height, bits);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            bitmap.SetPixelColor(x, y, MakeColor(x * 10, y * 15, (x * 7 + y * 13) % 256));
    return bitmap;
}

struct EffectCase {
    const char* name;
    std::function<int(Bitmap&)> neutral;
    std::function<int(Bitmap&)> active;
};

const EffectCase Cases[] = {
    {"free hand wave",
     [](Bitmap& b) {
         return FreeHandWave(b, {0, 0, 0}, 100, 100, true);
     },
     [](Bitmap& b) {
         return FreeHandWave(b, {0, 40, -40}, 100, 12, false);
     }},
    {"wind", [](Bitmap& b) { return Wind(b, 1, 0, 100); }, [](Bitmap& b) { return Wind(b, 8, 0, 100); }},
    {"zoom wave", [](Bitmap& b) { return ZoomWave(b, 0, 1, 0, Centre); },
     [](Bitmap& b) { return ZoomWave(b, 3, 2, 0, Centre); }},
    {"radial wave", [](Bitmap& b) { return RadialWave(b, 0, 100, 0, Centre); },
     [](Bitmap& b) { return RadialWave(b, 4, 6, 0, Centre); }},
    {"swirl", [](Bitmap& b) { return Swirl(b, 0, Centre); }, [](Bitmap& b) { return Swirl(b, 90, Centre); }},
    {"wave", [](Bitmap& b) { return Wave(b, 0, 100, 0); }, [](Bitmap& b) { return Wave(b, 3, 8, 0); }},
    {"wave shear", [](Bitmap& b) { return WaveShear(b, 0, 16); },
     [](Bitmap& b) { return WaveShear(b, 50, 1); }},
    {"emboss", [](Bitmap& b) { return Emboss(b, 0, 0); }, [](Bitmap& b) { return Emboss(b, 45, 100); }},
    {"punch", [](Bitmap& b) { return Punch(b, 0, 8, Centre); },
     [](Bitmap& b) { return Punch(b, 80, 8, Centre); }},
    {"ripple", [](Bitmap& b) { return Ripple(b, 0, 1, 0, 0, Centre); },
     [](Bitmap& b) { return Ripple(b, 3, 5, 0, 10, Centre); }},
    {"bending", [](Bitmap& b) { return Bending(b, 0, Centre); },
     [](Bitmap& b) { return Bending(b, 60, Centre); }},
    {"cylindrical", [](Bitmap& b) { return Cylindrical(b, 0); },
     [](Bitmap& b) { return Cylindrical(b, -100); }},
    {"spherize", [](Bitmap& b) { return Spherize(b, 0, Centre); },
     [](Bitmap& b) { return Spherize(b, 100, Centre); }},
    {"impressionist", [](Bitmap& b) { return Impressionist(b, 1, 1); },
     [](Bitmap& b) { return Impressionist(b, 5, 5); }},
    {"pixelate", [](Bitmap& b) { return Pixelate(b, 1, 1, 100); },
     [](Bitmap& b) { return Pixelate(b, 4, 3, 100); }},
    {"mosaic", [](Bitmap& b) { return Mosaic(b, 1); }, [](Bitmap& b) { return Mosaic(b, 3); }},
    {"picturize", [](Bitmap& b) { return Picturize(b, 1, 1); }, [](Bitmap& b) { return Picturize(b, 6, 4); }},
    {"border", [](Bitmap& b) { return AddBorder(b, 0, 0, 0, 0, border::Solid, 0, 0); }, nullptr},
};

TEST(ImagingEffects, NeutralSettingsLeaveThePictureAsItWas)
{
    for (const EffectCase& c : Cases)
        for (int bits : {24, 8}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bits));
            const Bitmap original = Textured(bits);
            Bitmap picture = original;
            ASSERT_EQ(c.neutral(picture), status::Success);
            EXPECT_EQ(picture.data, original.data);
            EXPECT_EQ(picture.width, Width);
        }
}

TEST(ImagingEffects, ActiveSettingsChangeDetailKeepSizeAndKeepUniformPicturesUniform)
{
    const Color grey = MakeColor(90, 120, 150);
    for (const EffectCase& c : Cases) {
        if (!c.active)
            continue;
        SCOPED_TRACE(c.name);
        const Bitmap original = Textured();
        Bitmap picture = original;
        ASSERT_EQ(c.active(picture), status::Success);
        EXPECT_EQ(picture.width, Width);
        EXPECT_EQ(picture.height, Height);
        EXPECT_EQ(picture.bitsPerPixel, 24);
        EXPECT_NE(picture.data, original.data);

        // Emboss and mosaic draw relief and joints of their own: a plain picture stays plain
        // for the others.
        const std::string name = c.name;
        if (name == "emboss" || name == "mosaic")
            continue;
        Bitmap plain;
        CreateBitmap(plain, Width, Height, 24);
        FillBitmap(plain, grey);
        ASSERT_EQ(c.active(plain), status::Success);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                ASSERT_EQ(plain.GetPixelColor(x, y), grey) << x << "," << y;
    }
}

TEST(ImagingEffects, ChangeNothingOutsideTheRegion)
{
    for (const EffectCase& c : Cases) {
        if (!c.active)
            continue;
        SCOPED_TRACE(c.name);
        Bitmap picture = Textured();
        const Bitmap original = picture;
        Bitmap mask;
        CreateBitmap(mask, Width, Height, 1);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width / 2; ++x)
                mask.SetPixelColor(x, y, MakeColor(255, 255, 255));
        ASSERT_EQ(SetRegionFromMask(picture, mask), status::Success);
        ASSERT_EQ(c.active(picture), status::Success);
        for (int y = 0; y < Height; ++y)
            for (int x = Width / 2; x < Width; ++x)
                ASSERT_EQ(picture.GetPixelColor(x, y), original.GetPixelColor(x, y)) << x << "," << y;
    }
}

TEST(ImagingEffects, RefuseBadSettingsAndEmptyPictures)
{
    Bitmap empty;
    EXPECT_EQ(Swirl(empty, 10, Centre), status::NotAllocated);
    EXPECT_EQ(AddBorder(empty, 1, 1, 1, 1, border::Solid, 0, 0), status::NotAllocated);
    const std::function<int(Bitmap&)> refused[] = {
        [](Bitmap& b) { return Wave(b, 3, 0, 0); },
        [](Bitmap& b) { return Punch(b, 101, 8, Centre); },
        [](Bitmap& b) { return Pixelate(b, 0, 4, 100); },
        [](Bitmap& b) { return Mosaic(b, 0); },
        [](Bitmap& b) {
            return FreeHandWave(b, {0, 101}, 100, 10, true);
        },
        [](Bitmap& b) { return Emboss(b, 0, 101); },
        [](Bitmap& b) { return AddBorder(b, -1, 0, 0, 0, border::Solid, 0, 0); },
        [](Bitmap& b) { return AddBorder(b, 1, 1, 1, 1, 3, 0, 0); },
    };
    for (const auto& effect : refused) {
        Bitmap picture = Textured();
        const Bitmap original = picture;
        EXPECT_EQ(effect(picture), status::InvalidParameter);
        EXPECT_EQ(picture.data, original.data);
    }
}

// Sum over the picture of the absolute differences of the red, green and blue channels.
int64_t DifferenceFrom(const Bitmap& picture, const Bitmap& original)
{
    int64_t sum = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Color a = picture.GetPixelColor(x, y), b = original.GetPixelColor(x, y);
            sum += std::abs(plat::gdi::RedOf(a) - plat::gdi::RedOf(b)) +
                   std::abs(plat::gdi::GreenOf(a) - plat::gdi::GreenOf(b)) +
                   std::abs(plat::gdi::BlueOf(a) - plat::gdi::BlueOf(b));
        }
    return sum;
}

// Each setting below scales how far a pixel moves or how much of the new colour is mixed in, so
// the difference from the source must grow with it. Left out, as a larger value need not mean a
// larger difference: wavelengths, frequencies and periods (waves fold back onto the picture);
// the wind's length (a longer reach may pick a streak nearer the pixel's own colour); the
// impressionist's box (random dabs only probably land farther away); mosaic tiles (the dark
// joints thin out as tiles grow); picturize cells (each shows the whole picture at another
// scale); polar coordinates and the border (no strength at all). Rotations stay below half a
// turn, where a larger angle still moves every pixel farther.
TEST(ImagingEffects, StrongerSettingsMoveThePictureFurtherFromTheSource)
{
    struct Strength {
        const char* name;
        std::function<int(Bitmap&, int32_t)> effect;
        int32_t settings[3];
    };
    const Strength strengths[] = {
        {"free hand wave scale",
         [](Bitmap& b, int32_t s) {
             return FreeHandWave(b, {0, 40, -40}, s, 12, false);
         },
         {25, 50, 100}},
        {"wind opacity", [](Bitmap& b, int32_t s) { return Wind(b, 8, 0, s); }, {25, 50, 100}},
        {"zoom wave amplitude", [](Bitmap& b, int32_t s) { return ZoomWave(b, s, 2, 0, Centre); }, {1, 2, 3}},
        {"radial wave amplitude",
         [](Bitmap& b, int32_t s) { return RadialWave(b, s, 6, 0, Centre); },
         {1, 2, 3}},
        {"swirl angle", [](Bitmap& b, int32_t s) { return Swirl(b, s, Centre); }, {30, 60, 120}},
        {"wave amplitude", [](Bitmap& b, int32_t s) { return Wave(b, s, 8, 0); }, {1, 2, 3}},
        {"wave shear amplitude", [](Bitmap& b, int32_t s) { return WaveShear(b, s, 1); }, {25, 50, 100}},
        {"emboss depth", [](Bitmap& b, int32_t s) { return Emboss(b, 45, s); }, {25, 50, 100}},
        {"punch in", [](Bitmap& b, int32_t s) { return Punch(b, s, 8, Centre); }, {25, 50, 100}},
        {"punch out", [](Bitmap& b, int32_t s) { return Punch(b, -s, 8, Centre); }, {25, 50, 100}},
        {"ripple amplitude", [](Bitmap& b, int32_t s) { return Ripple(b, s, 5, 0, 10, Centre); }, {1, 2, 3}},
        {"bending", [](Bitmap& b, int32_t s) { return Bending(b, s, Centre); }, {25, 50, 100}},
        {"cylinder", [](Bitmap& b, int32_t s) { return Cylindrical(b, s); }, {25, 50, 100}},
        {"hollow cylinder", [](Bitmap& b, int32_t s) { return Cylindrical(b, -s); }, {25, 50, 100}},
        // Below half of full strength the sphere moves no pixel of this small picture by half a
        // pixel.
        {"sphere", [](Bitmap& b, int32_t s) { return Spherize(b, s, Centre); }, {50, 75, 100}},
        {"hollow sphere", [](Bitmap& b, int32_t s) { return Spherize(b, -s, Centre); }, {50, 75, 100}},
        {"pixelate cells", [](Bitmap& b, int32_t s) { return Pixelate(b, s, s, 100); }, {2, 4, 8}},
        {"pixelate opacity", [](Bitmap& b, int32_t s) { return Pixelate(b, 4, 4, s); }, {25, 50, 100}},
    };
    const Bitmap original = Textured();
    for (const Strength& c : strengths) {
        SCOPED_TRACE(c.name);
        int64_t differences[3] = {};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.settings[i]);
            Bitmap picture = original;
            ASSERT_EQ(c.effect(picture, c.settings[i]), status::Success);
            differences[i] = DifferenceFrom(picture, original);
            EXPECT_GT(differences[i], 0);
            if (i > 0) {
                EXPECT_GE(differences[i], differences[i - 1]);
            }
        }
        // Nearest pixels may hide a small step, not a threefold or fourfold one.
        EXPECT_GT(differences[2], differences[0]);
    }
}

TEST(ImagingEffects, PixelateGivesEachCellItsMeanAndPolarPutsTheTopInTheMiddle)
{
    Bitmap picture = Textured();
    ASSERT_EQ(Pixelate(picture, 4, 4, 100), status::Success);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.GetPixelColor(x, y), picture.GetPixelColor(0, 0));
    EXPECT_NE(picture.GetPixelColor(4, 0), picture.GetPixelColor(0, 0));

    // Polar coordinates: the disc's centre row takes the top row's colours, so a picture whose
    // top rows are one colour shows that colour in the middle.
    Bitmap rolled = Textured();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < Width; ++x)
            rolled.SetPixelColor(x, y, MakeColor(255, 0, 0));
    ASSERT_EQ(Polar(rolled, false), status::Success);
    EXPECT_EQ(rolled.GetPixelColor((Width - 1) / 2, (Height - 1) / 2), MakeColor(255, 0, 0));
}

TEST(ImagingEffects, BorderGrowsThePictureAroundItsPixels)
{
    const Color brown = MakeColor(94, 72, 20);
    const Color light = MakeColor(156, 120, 34);
    for (int kind : {border::Solid, border::Gradient}) {
        SCOPED_TRACE(kind);
        const Bitmap original = Textured();
        Bitmap picture = original;
        ASSERT_EQ(AddBorder(picture, 3, 2, 5, 4, kind, brown, light), status::Success);
        EXPECT_EQ(picture.width, Width + 8);
        EXPECT_EQ(picture.height, Height + 6);
        EXPECT_EQ(picture.GetPixelColor(0, 0), brown);
        EXPECT_EQ(picture.GetPixelColor(3, 2), original.GetPixelColor(0, 0));
        EXPECT_EQ(picture.GetPixelColor(3 + Width - 1, 2 + Height - 1),
                  original.GetPixelColor(Width - 1, Height - 1));
        // The ring just outside the picture: the first colour, or nearly the second for a gradient.
        const Color touching = picture.GetPixelColor(2, 10);
        if (kind == border::Solid)
            EXPECT_EQ(touching, brown);
        else
            EXPECT_NEAR(plat::gdi::RedOf(touching), 156 - (156 - 94) / 3, 2);
    }
}

} // namespace
