// The imaging kit's bitmaps: records, pixel access, row and colour order, drawing into them,
// regions, smoothing and painting.

#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/Regions.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {
} // namespace

// The row size and palette follow from width and depth alone: rows are padded to a multiple of
// four bytes, and the palette has two to the power of the depth entries, or none above 8 bits. 33
// pixels at 1 bit need 5 bytes, so a row takes 8; 5 pixels at 24 bits need 15 and take 16.
TEST(ImagingBitmap, CreateFillsTheRecord)
{
    struct Case {
        int32_t width, bitsPerPixel, bytesPerLine;
        std::size_t paletteSize;
    };
    const Case cases[] = {
        {10, 1, 4, 2}, {33, 1, 8, 2}, {9, 4, 8, 16}, {5, 8, 8, 256}, {5, 24, 16, 0}, {3, 32, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        Bitmap bitmap;
        ASSERT_EQ(CreateBitmap(bitmap, c.width, 7, c.bitsPerPixel), status::Success);
        EXPECT_TRUE(IsAllocated(bitmap));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(GetSize(bitmap), (Size{c.width, 7}));
        EXPECT_EQ(bitmap.bytesPerLine, c.bytesPerLine);
        EXPECT_EQ(bitmap.data.size(), static_cast<std::size_t>(c.bytesPerLine * 7));
        EXPECT_EQ(bitmap.palette.size(), c.paletteSize);
        // The far corner reads black: a new bitmap starts out cleared, and its last pixel is
        // reachable in the padded row.
        EXPECT_EQ(bitmap.GetPixelColor(c.width - 1, 6), Black);
    }
}

TEST(ImagingBitmap, CreateRefusesBadSizesAndDepths)
{
    Bitmap bitmap;
    // A good bitmap comes first, so that the refusals below have something they could damage.
    ASSERT_EQ(CreateBitmap(bitmap, 4, 4, 24), status::Success);
    // Three entries are one more than a 1-bit index can reach.
    const std::vector<PaletteEntry> tooLong(3);
    EXPECT_EQ(CreateBitmap(bitmap, 0, 4, 24), status::InvalidParameter);
    EXPECT_EQ(CreateBitmap(bitmap, 4, -1, 24), status::InvalidParameter);
    EXPECT_EQ(CreateBitmap(bitmap, 4, 4, 12), status::InvalidParameter);
    EXPECT_EQ(CreateBitmap(bitmap, 4, 4, 1, order::Bgr, perspective::TopLeft, &tooLong),
              status::InvalidParameter);
    // Each parameter is valid by itself, so the answer is NoMemory. The 100000 rows of 400000
    // bytes come to 40,000,000,000 bytes; a size worked out in 32 bits would wrap to 1,345,294,336
    // and could be granted.
    EXPECT_EQ(CreateBitmap(bitmap, 100000, 100000, 32), status::NoMemory);
    EXPECT_TRUE(IsAllocated(bitmap)) << "a refused creation leaves the bitmap as it was";
    EXPECT_EQ(bitmap.width, 4);
    // Columns run from 0 to 3 here. Pixel access reports a bad position by throwing, while the
    // functions on whole bitmaps return a status.
    EXPECT_THROW(bitmap.GetPixelColor(4, 0), InvalidArgException);
    FreeBitmap(bitmap);
    EXPECT_FALSE(IsAllocated(bitmap));
    EXPECT_THROW(bitmap.GetPixelColor(0, 0), InvalidArgException);
    EXPECT_EQ(FillBitmap(bitmap, Red), status::NotAllocated);
}

TEST(ImagingBitmap, PixelsRoundTripAtEveryDepth)
{
    // Palette entries hold blue, green, red and a spare byte, so {0, 0, 255, 0} is red. Four
    // entries serve 4 and 8 bits alike: a palette may be shorter than the depth allows.
    const std::vector<PaletteEntry> palette = {
        {0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {0, 255, 0, 0}};
    for (int32_t depth : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(depth);
        Bitmap bitmap;
        // Four entries would be refused at 1 bit, hence a palette of two for that depth.
        const std::vector<PaletteEntry> mono = {{0, 0, 0, 0}, {0, 0, 255, 0}};
        ASSERT_EQ(CreateBitmap(bitmap, 11, 3, depth, order::Bgr, perspective::TopLeft,
                               depth == 1   ? &mono
                               : depth <= 8 ? &palette
                                            : nullptr),
                  status::Success);
        // At 1 bit, pixels 8 to 10 share the second byte of the row, and at 4 bits pixels 8 and 9
        // share a byte. Reading pixel 8 back as black shows that a write leaves its neighbours in
        // the byte alone.
        bitmap.SetPixelColor(9, 1, Red);
        bitmap.SetPixelColor(10, 1, MakeColor(250, 10, 5)); // nearest entry: red
        EXPECT_EQ(bitmap.GetPixelColor(9, 1), Red);
        EXPECT_EQ(bitmap.GetPixelColor(8, 1), Black);
        if (depth <= 8)
            EXPECT_EQ(bitmap.GetPixelColor(10, 1), Red);
        else
            EXPECT_EQ(bitmap.GetPixelColor(10, 1), MakeColor(250, 10, 5));
    }
}

// The colour has a different value in each channel, so a stored byte tells which channel it came
// from. Pixel coordinates count from the top left whatever the row order; only the place in the
// data changes.
TEST(ImagingBitmap, RowAndColourOrderDecideTheStoredBytes)
{
    Bitmap topDown;
    CreateBitmap(topDown, 2, 2, 24, order::Rgb, perspective::TopLeft);
    topDown.SetPixelColor(0, 0, MakeColor(1, 2, 3));
    EXPECT_EQ(topDown.data[0], 1);
    EXPECT_EQ(topDown.data[2], 3);

    Bitmap bottomUp;
    CreateBitmap(bottomUp, 2, 2, 24, order::Bgr, perspective::BottomLeft);
    bottomUp.SetPixelColor(0, 0, MakeColor(1, 2, 3));
    // Two pixels take 6 bytes, padded to 8, so the second stored row begins at byte 8.
    const std::size_t lastRow = static_cast<std::size_t>(bottomUp.bytesPerLine);
    EXPECT_EQ(bottomUp.data[lastRow + 0], 3) << "the top row is stored last, blue first";
    EXPECT_EQ(bottomUp.data[lastRow + 2], 1);

    // Flipping the stored rows keeps the picture.
    ASSERT_EQ(FlipRowOrder(bottomUp), status::Success);
    // Rows and perspective have to change together. If only one of them did, pixel (0, 0) would be
    // read from the wrong row.
    EXPECT_EQ(bottomUp.viewPerspective, perspective::TopLeft);
    EXPECT_EQ(bottomUp.data[0], 3);
    EXPECT_EQ(bottomUp.GetPixelColor(0, 0), MakeColor(1, 2, 3));
}

TEST(ImagingBitmap, FillCopyAndConvert)
{
    Bitmap mask;
    CreateBitmap(mask, 9, 4, 1);
    ASSERT_EQ(FillBitmap(mask, White), status::Success);
    // Pixel 8 lies in the second byte of its row, so this also covers the partly used byte at the
    // end.
    EXPECT_EQ(mask.GetPixelColor(8, 3), White);
    mask.SetPixelColor(2, 2, Black);

    Bitmap copy;
    ASSERT_EQ(CopyBitmap(copy, mask), status::Success);
    EXPECT_EQ(copy.data, mask.data);
    copy.SetPixelColor(0, 0, Black);
    EXPECT_EQ(mask.GetPixelColor(0, 0), White) << "the copy is separate";

    // The conversion turns palette indices into colours of their own, after which the palette is
    // dropped. The pixels below must read as they did through the palette.
    ASSERT_EQ(ConvertTo24(copy, order::Rgb), status::Success);
    EXPECT_EQ(copy.bitsPerPixel, 24);
    EXPECT_EQ(copy.colorOrder, order::Rgb);
    EXPECT_TRUE(copy.palette.empty());
    EXPECT_EQ(copy.GetPixelColor(0, 0), Black);
    EXPECT_EQ(copy.GetPixelColor(1, 0), White);
    EXPECT_EQ(copy.GetPixelColor(2, 2), Black);
    Bitmap none;
    EXPECT_EQ(CopyBitmap(copy, none), status::NotAllocated);
}

// Drawing through a context uses top-left coordinates for both row orders. The context keeps its
// own pixels until it is destroyed, so code that reads the bitmap must let the context go first.
TEST(ImagingBitmap, DeviceContextDrawsIntoThePictureUpright)
{
    for (int32_t rowOrder : {perspective::TopLeft, perspective::BottomLeft}) {
        SCOPED_TRACE(rowOrder);
        Bitmap bitmap;
        CreateBitmap(bitmap, 20, 10, 24, order::Bgr, rowOrder);
        SetResolution(bitmap, 150, 150);
        FillBitmap(bitmap, White);
        {
            auto dc = BitmapDC::Open(bitmap);
            ASSERT_TRUE(dc);
            EXPECT_EQ(dc->GetDeviceCaps().pixelsPerInchX, 150);
            // Without a pen the rectangle is brush colour alone, with no outline to confuse the
            // pixel checks.
            dc->SelectPen(gdi::stock::NullPen());
            dc->SelectBrush(gdi::BrushRecord{gdi::brush::Solid, Red, 0});
            dc->Rectangle(0, 0, 5, 3);
            EXPECT_EQ(bitmap.GetPixelColor(1, 1), White) << "written back when the context closes";
        }
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), Red);
        // Row 8 guards against an upside-down write-back: the rectangle's rows 0 to 2 would then
        // land on rows 7 to 9.
        EXPECT_EQ(bitmap.GetPixelColor(1, 8), White);
    }
    Bitmap none;
    EXPECT_EQ(BitmapDC::Open(none), nullptr);
}

TEST(ImagingBitmap, PaintsThroughItsRegionAndWithOr)
{
    Bitmap picture;
    CreateBitmap(picture, 4, 4, 24);
    FillBitmap(picture, Red);
    Bitmap mask;
    CreateBitmap(mask, 4, 4, 1);
    // White mask pixels are inside the region. The rest of the new mask is black, so the region is
    // just two opposite corners.
    mask.SetPixelColor(0, 0, White);
    mask.SetPixelColor(3, 3, White);
    ASSERT_EQ(SetRegionFromMask(picture, mask), status::Success);
    EXPECT_TRUE(HasRegion(picture));

    auto dc = gdi::DC::CreateRaster(10, 10, MakeColor(0, 0, 255));
    // The target is 8 by 8 for a 4 by 4 picture, so each source pixel covers 2 by 2. Source (0, 0)
    // lands on 2 to 3 and source (3, 3) on 8 to 9 in both directions.
    ASSERT_EQ(Paint(*dc, picture, nullptr, Rect{2, 2, 10, 10}), status::Success);
    EXPECT_EQ(dc->GetPixel(2, 2), Red);
    EXPECT_EQ(dc->GetPixel(3, 3), Red) << "scaled twice";
    EXPECT_EQ(dc->GetPixel(4, 4), MakeColor(0, 0, 255)) << "outside the region";
    EXPECT_EQ(dc->GetPixel(9, 9), Red);

    // With the region gone the whole picture paints. The pixels checked next both fell on source
    // (1, 1) in the first painting, outside the region, so they are still blue and the OR has a
    // known background.
    FreeRegion(picture);
    // The right edge is exclusive: column 4 is painted and column 5 is not.
    const Rect clip{0, 0, 5, 10};
    ASSERT_EQ(Paint(*dc, picture, nullptr, Rect{0, 0, 10, 10}, &clip, gdi::blt::SrcPaint), status::Success);
    EXPECT_EQ(dc->GetPixel(4, 5), MakeColor(255, 0, 255)) << "red OR blue";
    EXPECT_EQ(dc->GetPixel(5, 5), MakeColor(0, 0, 255)) << "beyond the clip";

    // A mask must have the size of the picture it is for.
    Bitmap small;
    CreateBitmap(small, 2, 2, 1);
    EXPECT_EQ(SetRegionFromMask(picture, small), status::InvalidParameter);
}

TEST(ImagingBitmap, SmoothingAveragesOverItsSizeInsideTheRegion)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, 9, 9, 24);
    bitmap.SetPixelColor(4, 4, MakeColor(90, 90, 90));
    Bitmap copy = bitmap;
    // Size 1 averages a pixel with nothing but itself, so the data stays identical.
    ASSERT_EQ(Smooth(copy, 1), status::Success);
    EXPECT_EQ(copy.data, bitmap.data);
    ASSERT_EQ(Smooth(copy, 3), status::Success);
    // One pixel of 90 among the nine of a 3 by 3 square gives 90 / 9 = 10. Averages must come from
    // the unsmoothed levels: results fed back into later squares would lift this above 10. The
    // square around (6, 6) starts at 5 and misses the bright pixel.
    EXPECT_EQ(copy.GetPixelColor(4, 4), MakeColor(10, 10, 10));
    EXPECT_EQ(copy.GetPixelColor(5, 5), MakeColor(10, 10, 10));
    EXPECT_EQ(copy.GetPixelColor(6, 6), Black);
    EXPECT_EQ(Smooth(copy, 0), status::InvalidParameter);

    Bitmap mask;
    CreateBitmap(mask, 9, 9, 1);
    mask.SetPixelColor(3, 4, White);
    SetRegionFromMask(bitmap, mask);
    ASSERT_EQ(Smooth(bitmap, 3), status::Success);
    // The region limits which pixels are written, not which are read: the 90 that feeds this
    // average lies outside it.
    EXPECT_EQ(bitmap.GetPixelColor(3, 4), MakeColor(10, 10, 10));
    EXPECT_EQ(bitmap.GetPixelColor(5, 4), Black) << "outside the region";
    EXPECT_EQ(bitmap.GetPixelColor(4, 4), MakeColor(90, 90, 90));
}

TEST(ImagingBitmap, RegionsGatherThePixelsOfChosenColours)
{
    // A 4 x 2 picture: red, white, black, red over white, black, red, white; at 24 bits and with a
    // palette, where the colours are read through palette indices.
    const Color top[] = {Red, White, Black, Red};
    const Color bottom[] = {White, Black, Red, White};
    struct Step {
        Color colour;
        int mode;
    };
    // Steps run in order on one bitmap, each combining its colour's pixels with the region left by
    // the step before.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* inside; // 8 characters, top row then bottom row: 'x' inside
    };
    const Case cases[] = {
        {"red", {{Red, gdi::rgn::Copy}}, "x..x..x."},
        {"red or black", {{Red, gdi::rgn::Copy}, {Black, gdi::rgn::Or}}, "x.xx.xx."},
        {"set replaces", {{Red, gdi::rgn::Copy}, {Black, gdi::rgn::Copy}}, "..x..x.."},
        {"a colour the picture lacks", {{MakeColor(1, 2, 3), gdi::rgn::Copy}}, "........"},
        {"or onto no region", {{White, gdi::rgn::Or}}, ".x..x..x"},
        {"and of two colours", {{Red, gdi::rgn::Copy}, {White, gdi::rgn::And}}, "........"},
    };
    for (const int32_t bits : {4, 8, 24})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << bits << " bits");
            Bitmap bitmap;
            ASSERT_EQ(CreateBitmap(bitmap, 4, 2, bits), status::Success);
            if (bits <= 8) // the grey palette holds no red: give the picture one that does
                bitmap.palette[5] = {0, 0, 255, 0};
            // The pixels are set after the palette change, because setting one picks the nearest
            // entry of the palette as it stands.
            for (int32_t x = 0; x < 4; ++x) {
                bitmap.SetPixelColor(x, 0, top[x]);
                bitmap.SetPixelColor(x, 1, bottom[x]);
            }
            for (const Step& step : c.steps)
                ASSERT_EQ(SetRegionFromColor(bitmap, step.colour, step.mode), status::Success);
            // A colour the picture lacks still leaves a region, an empty one, which is not the
            // same as having none. At 4 and 8 bits that colour must not be rounded to the nearest
            // entry, or the black pixels would be gathered.
            ASSERT_TRUE(HasRegion(bitmap));
            Bitmap mask;
            ASSERT_EQ(CreateMaskFromRegion(bitmap, mask), status::Success);
            ASSERT_EQ(mask.bitsPerPixel, 1);
            for (int32_t i = 0; i < 8; ++i) {
                const bool inside = c.inside[i] == 'x';
                EXPECT_EQ(bitmap.region->Contains(i % 4, i / 4), inside) << i;
                // Here the inside is black, the opposite of what SetRegionFromMask reads as
                // inside.
                EXPECT_EQ(mask.GetPixelColor(i % 4, i / 4), inside ? Black : White) << i;
            }
        }
    Bitmap bitmap;
    EXPECT_EQ(SetRegionFromColor(bitmap, Red), status::NotAllocated);
    ASSERT_EQ(CreateBitmap(bitmap, 3, 3, 24), status::Success);
    EXPECT_EQ(SetRegionFromColor(bitmap, Red, 0), status::InvalidParameter);
    EXPECT_EQ(SetRegionFromColor(bitmap, Red, 6), status::InvalidParameter);
    // Without a region nothing is inside: the mask is all white.
    Bitmap mask;
    ASSERT_EQ(CreateMaskFromRegion(bitmap, mask), status::Success);
    EXPECT_EQ(mask.GetPixelColor(1, 1), White);
}
