// Direct pixel access agrees with the bitmap's own checked calls at every depth, row order
// and colour order, and writes only the pixel it is given.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/PixelView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

TEST(ImagingPixelView, ReadsAndWritesAsTheBitmapDoes)
{
    const std::vector<PaletteEntry> colours{{0, 0, 0, 0}, {0, 255, 255, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    const struct {
        const char* name;
        int32_t bits, colourOrder, perspective;
        const std::vector<PaletteEntry>* palette;
    } cases[] = {
        {"1 bit", 1, order::Bgr, perspective::TopLeft, nullptr},
        {"4 bits with colours", 4, order::Bgr, perspective::TopLeft, &colours},
        {"4 bits, bottom up", 4, order::Bgr, perspective::BottomLeft, &colours},
        {"8 bits grey", 8, order::Bgr, perspective::TopLeft, nullptr},
        {"8 bits without palette", 8, order::Gray, perspective::TopLeft, nullptr},
        {"24 bits", 24, order::Bgr, perspective::TopLeft, nullptr},
        {"24 bits rgb, bottom up", 24, order::Rgb, perspective::BottomLeft, nullptr},
        {"32 bits", 32, order::Bgr, perspective::TopLeft, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap;
        ASSERT_EQ(CreateBitmap(bitmap, 13, 5, c.bits, c.colourOrder, c.perspective, c.palette), status::Success);
        // Colours the bitmap holds exactly: its palette entries, or any at 24 and 32 bits.
        std::vector<Color> inks;
        if (c.bits <= 8) {
            for (uint32_t i = 0; i < (1u << c.bits); ++i) {
                const Color ink = bitmap.palette.empty() ? MakeColor(i, i, i)
                                  : i < bitmap.palette.size()
                                      ? MakeColor(bitmap.palette[i].red, bitmap.palette[i].green, bitmap.palette[i].blue)
                                      : MakeColor(0, 0, 0);
                inks.push_back(ink);
            }
        } else {
            inks = {MakeColor(10, 20, 30), MakeColor(200, 100, 50), MakeColor(255, 255, 0)};
        }
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 13; ++x)
                bitmap.SetPixelColor(x, y, inks[static_cast<std::size_t>(x * 7 + y * 3) % inks.size()]);

        PixelView view(bitmap);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 13; ++x)
                ASSERT_EQ(view.At(x, y), bitmap.GetPixelColor(x, y)) << x << "," << y;

        const Color ink = inks.back();
        const int32_t index = view.ExactIndex(ink);
        ASSERT_GE(index, 0);
        for (const auto& [x, y] : {std::pair{0, 0}, {5, 2}, {12, 4}, {8, 1}}) {
            const Bitmap before(bitmap);
            view.Put(x, y, ink, index);
            EXPECT_EQ(bitmap.GetPixelColor(x, y), ink);
            for (int32_t yy = 0; yy < 5; ++yy)
                for (int32_t xx = 0; xx < 13; ++xx)
                    if (xx != x || yy != y) {
                        ASSERT_EQ(bitmap.GetPixelColor(xx, yy), before.GetPixelColor(xx, yy)) << xx << "," << yy;
                    }
        }
    }
}

TEST(ImagingPixelView, AColourThePaletteLacksHasNoIndex)
{
    Bitmap bitmap;
    ASSERT_EQ(CreateBitmap(bitmap, 4, 4, 4), status::Success);
    const PixelView view(bitmap);
    EXPECT_EQ(view.ExactIndex(MakeColor(255, 0, 0)), -1);
    EXPECT_GE(view.ExactIndex(MakeColor(0, 0, 0)), 0);
}
