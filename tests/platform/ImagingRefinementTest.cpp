// The imaging kit's clean-up filters: sharpen, histogram equalisation and noise reduction.

#include "platform/imaging/Refinement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace plat::imaging;
using plat::gdi::MakeColor;

namespace {

// Grey levels rising from left to right between `low` and `high`, at the given depth.
Bitmap Ramp(int width, int height, int low, int high, int bits = 24)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = low + (high - low) * x / (width - 1);
            bitmap.SetPixelColor(x, y, MakeColor(v, v, v));
        }
    return bitmap;
}

int Level(const Bitmap& bitmap, int x, int y)
{
    return plat::gdi::RedOf(bitmap.GetPixelColor(x, y));
}

TEST(ImagingRefinement, NeutralSettingsKeepThePictureAndBadOnesAreRefused)
{
    struct Case {
        const char* name;
        std::function<int(Bitmap&)> run;
        int answer;
        bool unchanged;
    };
    const Case cases[] = {
        {"sharpen 0", [](Bitmap& b) { return Sharpen(b, 0); }, status::Success, true},
        {"sharpen 1001", [](Bitmap& b) { return Sharpen(b, 1001); }, status::InvalidParameter, true},
        {"sharpen -1001", [](Bitmap& b) { return Sharpen(b, -1001); }, status::InvalidParameter, true},
        {"noise 1", [](Bitmap& b) { return ReduceNoise(b, 1); }, status::Success, true},
        {"noise 0", [](Bitmap& b) { return ReduceNoise(b, 0); }, status::InvalidParameter, true},
        {"equalise kind 2", [](Bitmap& b) { return EqualizeHistogram(b, 2); }, status::InvalidParameter,
         true},
        // A picture already spread over 0..255 evenly stays as it is.
        {"equalise full ramp", [](Bitmap& b) { return EqualizeHistogram(b, equalize::Intensity); },
         status::Success, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap original = Ramp(256, 3, 0, 255);
        Bitmap bitmap = original;
        EXPECT_EQ(c.run(bitmap), c.answer);
        EXPECT_EQ(bitmap.data == original.data, c.unchanged);
        EXPECT_EQ(bitmap.width, 256);
        Bitmap empty;
        EXPECT_EQ(c.run(empty), status::NotAllocated);
    }
}

TEST(ImagingRefinement, SharpenWidensAnEdgeAndSoftenNarrowsIt)
{
    // Dark left half, light right half: the two columns at the edge.
    Bitmap edge;
    CreateBitmap(edge, 8, 4, 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            edge.SetPixelColor(x, y, x < 4 ? MakeColor(100, 100, 100) : MakeColor(160, 160, 160));
    const auto gap = [](const Bitmap& b) { return Level(b, 4, 1) - Level(b, 3, 1); };
    int last = -1;
    for (int strength : {-1000, -500, 0, 500, 1000}) {
        SCOPED_TRACE(strength);
        Bitmap b = edge;
        ASSERT_EQ(Sharpen(b, strength), status::Success);
        EXPECT_GT(gap(b), last);
        last = gap(b);
        // Flat areas away from the edge do not move.
        EXPECT_EQ(Level(b, 0, 1), 100);
        EXPECT_EQ(Level(b, 7, 1), 160);
    }
    // Full strength clamps rather than wraps.
    Bitmap strong = edge;
    Sharpen(strong, 1000);
    EXPECT_LT(Level(strong, 3, 1), 100);
    EXPECT_GT(Level(strong, 4, 1), 160);
}

TEST(ImagingRefinement, EqualisationSpreadsANarrowRangeAndKeepsTheOrder)
{
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        Bitmap b = Ramp(50, 2, 100, 149, bits);
        ASSERT_EQ(EqualizeHistogram(b, equalize::Intensity), status::Success);
        EXPECT_EQ(Level(b, 0, 0), 0);
        EXPECT_EQ(Level(b, 49, 1), 255);
        for (int x = 1; x < 50; ++x)
            EXPECT_GE(Level(b, x, 0), Level(b, x - 1, 0));
    }
    // One level only: nothing to spread.
    Bitmap flat;
    CreateBitmap(flat, 5, 5, 24);
    FillBitmap(flat, MakeColor(90, 90, 90));
    const Bitmap before = flat;
    EqualizeHistogram(flat, equalize::Channels);
    EXPECT_EQ(flat.data, before.data);
}

TEST(ImagingRefinement, NoiseReductionRemovesSpecksAndKeepsEdges)
{
    Bitmap b;
    CreateBitmap(b, 12, 8, 24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            b.SetPixelColor(x, y, x < 6 ? MakeColor(0, 0, 0) : MakeColor(255, 255, 255));
    b.SetPixelColor(2, 3, MakeColor(255, 255, 255));
    b.SetPixelColor(9, 5, MakeColor(0, 0, 0));
    ASSERT_EQ(ReduceNoise(b, 3), status::Success);
    EXPECT_EQ(Level(b, 2, 3), 0);
    EXPECT_EQ(Level(b, 9, 5), 255);
    EXPECT_EQ(Level(b, 5, 4), 0);
    EXPECT_EQ(Level(b, 6, 4), 255);
}

} // namespace
