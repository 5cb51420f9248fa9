// The imaging kit's whole-picture operations and picture files: turns, shears, flips, depth
// changes, inversion, colour planes, flood fill, the size cap and loading.

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "support/PlainColours.h"
#include "support/TestFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace plat;
using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {

// A 3 x 2 picture: red top left, green top right, blue bottom left, the rest white.
Bitmap Marked(int32_t bits = 24, int32_t rowOrder = perspective::TopLeft)
{
    Bitmap bitmap;
    // Entries are written blue first, so {0, 0, 255, 0} is red. Having the four test colours in
    // the palette lets an 8-bit picture hold them exactly, and the tests can compare without a
    // tolerance.
    std::vector<PaletteEntry> palette(256);
    palette[1] = {0, 0, 255, 0};
    palette[2] = {0, 255, 0, 0};
    palette[3] = {255, 0, 0, 0};
    palette[4] = {255, 255, 255, 0};
    // The palette is passed only at 8 bits; the other depths get a null pointer. EXPECT is used
    // since the function returns a bitmap, which rules out a fatal assertion.
    EXPECT_EQ(CreateBitmap(bitmap, 3, 2, bits, order::Bgr, rowOrder, bits == 8 ? &palette : nullptr),
              status::Success);
    FillBitmap(bitmap, White);
    bitmap.SetPixelColor(0, 0, Red);
    bitmap.SetPixelColor(2, 0, Green);
    bitmap.SetPixelColor(0, 1, Blue);
    return bitmap;
}

} // namespace

TEST(ImagingOps, QuarterTurnsMovePixelsExactlyAndKeepPaletteIndices)
{
    // Positive hundredths turn clockwise as the picture is seen.
    struct Case {
        // Angles are in hundredths of a degree. The points say where each marked corner of the 3 x
        // 2 picture must land.
        int32_t hundredths;
        Size size;
        Point red, green, blue;
    };
    // A clockwise quarter turn sends (x, y) to (1 - y, x): red (0, 0) goes to (1, 0), green (2, 0)
    // to (1, 2) and blue (0, 1) to (0, 0). -27000 is the same turn as 9000, and -9000 the same as
    // 27000. A full turn changes nothing.
    const Case cases[] = {
        {9000, {2, 3}, {1, 0}, {1, 2}, {0, 0}},  {-27000, {2, 3}, {1, 0}, {1, 2}, {0, 0}},
        {18000, {3, 2}, {2, 1}, {0, 1}, {2, 0}}, {27000, {2, 3}, {0, 2}, {0, 0}, {1, 2}},
        {-9000, {2, 3}, {0, 2}, {0, 0}, {1, 2}}, {36000, {3, 2}, {0, 0}, {2, 0}, {0, 1}},
    };
    for (const int32_t bits : {8, 24})
        for (const int32_t rowOrder : {perspective::TopLeft, perspective::BottomLeft})
            for (const Case& c : cases) {
                // Names the combination in each failure message, as the same checks run for 24 of
                // them.
                SCOPED_TRACE(testing::Message()
                             << bits << " bits, order " << rowOrder << ", " << c.hundredths);
                Bitmap bitmap = Marked(bits, rowOrder);
                ASSERT_EQ(Rotate(bitmap, c.hundredths, White), status::Success);
                EXPECT_EQ(GetSize(bitmap), c.size);
                EXPECT_EQ(bitmap.bitsPerPixel, bits);
                EXPECT_EQ(bitmap.viewPerspective, rowOrder);
                // Points are given as the picture is seen, so the same ones hold for both row
                // orders. A turn that worked on stored rows without regard to their order would
                // come out the other way round for one of them.
                EXPECT_EQ(bitmap.GetPixelColor(c.red.x, c.red.y), Red);
                EXPECT_EQ(bitmap.GetPixelColor(c.green.x, c.green.y), Green);
                EXPECT_EQ(bitmap.GetPixelColor(c.blue.x, c.blue.y), Blue);
            }
}

TEST(ImagingOps, OtherAnglesEnlargeAndFillWithTheColour)
{
    Bitmap bitmap;
    // An 8-bit source shows that an angle other than a quarter turn raises the depth, while the
    // quarter turns above keep it.
    ASSERT_EQ(CreateBitmap(bitmap, 100, 50, 8), status::Success);
    FillBitmap(bitmap, Black);
    ASSERT_EQ(Rotate(bitmap, 4500, White), status::Success);
    // (100 + 50) / sqrt(2) = 106.07 both ways.
    EXPECT_NEAR(bitmap.width, 107, 1);
    EXPECT_NEAR(bitmap.height, 107, 1);
    EXPECT_EQ(bitmap.bitsPerPixel, 24);
    // The corner of the enlarged picture lies outside the turned rectangle and so gets the fill
    // colour; the centre lies well inside it.
    EXPECT_EQ(bitmap.GetPixelColor(0, 0), White);
    EXPECT_EQ(bitmap.GetPixelColor(bitmap.width / 2, bitmap.height / 2), Black);
}

TEST(ImagingOps, ShearWidensByTheHeightAndRefusesSteepAngles)
{
    Bitmap bitmap;
    ASSERT_EQ(CreateBitmap(bitmap, 40, 20, 24), status::Success);
    FillBitmap(bitmap, Black);
    // 45 degrees is the last angle allowed in either direction. One hundredth more is refused, and
    // the width checked below shows that the bitmap was left alone.
    EXPECT_EQ(Shear(bitmap, 4501, White), status::InvalidParameter);
    EXPECT_EQ(Shear(bitmap, -4501, White), status::InvalidParameter);
    EXPECT_EQ(bitmap.width, 40);
    ASSERT_EQ(Shear(bitmap, 4500, White), status::Success);
    // 40 + 20 * tan(45°) = 60. The height does not change.
    EXPECT_NEAR(bitmap.width, 60, 1);
    EXPECT_EQ(bitmap.height, 20);
    // Rows higher up move right: the top row starts white, the bottom row black.
    EXPECT_EQ(bitmap.GetPixelColor(2, 1), White);
    // Row 18 moves by about one pixel, so its black already covers column 2. Row 1 moves by about
    // 19, which leaves column 2 white and carries its black almost to the right edge.
    EXPECT_EQ(bitmap.GetPixelColor(2, 18), Black);
    EXPECT_EQ(bitmap.GetPixelColor(bitmap.width - 3, 1), Black);
}

TEST(ImagingOps, FlipAndReverseTurnThePictureNotTheRowOrder)
{
    for (const int32_t rowOrder : {perspective::TopLeft, perspective::BottomLeft}) {
        Bitmap flipped = Marked(24, rowOrder);
        ASSERT_EQ(FlipPicture(flipped), status::Success);
        // The stated row order must stay, so a flip has to move the pixels. Changing only the
        // order would also turn the picture over, but would fail here.
        EXPECT_EQ(flipped.viewPerspective, rowOrder);
        EXPECT_EQ(flipped.GetPixelColor(0, 1), Red);
        EXPECT_EQ(flipped.GetPixelColor(0, 0), Blue);
        Bitmap reversed = Marked(24, rowOrder);
        ASSERT_EQ(ReversePicture(reversed), status::Success);
        // Mirrored left to right, red and green change places: column 0 goes to column 2.
        EXPECT_EQ(reversed.GetPixelColor(2, 0), Red);
        EXPECT_EQ(reversed.GetPixelColor(0, 0), Green);
    }
    // A bitmap that was never created is reported as such, not treated as an empty picture.
    Bitmap none;
    EXPECT_EQ(FlipPicture(none), status::NotAllocated);
    EXPECT_EQ(Rotate(none, 9000, White), status::NotAllocated);
}

TEST(ImagingOps, SizesAreCheckedInSixtyFourBitsBeforeAllocating)
{
    struct Case {
        // Sides are 64-bit so that values beyond 32 bits reach the check without being cut.
        int64_t width, height;
        int32_t bits;
        bool allowed;
    };
    // 16384 x 16384 is 268,435,456 pixels and passes; one more row fails. In 32 bits 65536 x 65536
    // would wrap to 0 and 4294967297 to 1, and both would look small. -1 x -1 gives a product of
    // 1, so the sign of each side matters, not just the product.
    const Case cases[] = {
        {16384, 16384, 24, true}, {16384, 16385, 24, false}, {1, MaxPixelCount, 1, true},
        {65536, 65536, 1, false}, {4294967297, 1, 1, false}, {0, 10, 24, false},
        {-1, -1, 24, false},      {100000, 3000, 32, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeAllowed(c.width, c.height, c.bits), c.allowed) << c.width << " x " << c.height;
    Bitmap bitmap;
    // 70000 x 70000 overflows 32 bits as a pixel count; it is refused without an attempt.
    EXPECT_EQ(CreateBitmap(bitmap, 70000, 70000, 1), status::NoMemory);
    EXPECT_FALSE(bitmap.allocated);
    EXPECT_EQ(Resample(bitmap, 10, 10), status::NotAllocated);
    ASSERT_EQ(CreateBitmap(bitmap, 4, 4, 24), status::Success);
    // A size that is too large for an existing bitmap is refused before the old pixels are given
    // up, hence the width of 4 afterwards.
    EXPECT_EQ(Resample(bitmap, 70000, 70000), status::InvalidParameter);
    EXPECT_EQ(bitmap.width, 4);
}

TEST(ImagingOps, DepthChangesUseTheStandardPalettes)
{
    struct Case {
        int32_t bits, colours;
        std::size_t paletteSize;
    };
    // Each case gives the depth, the number of colours asked for and the palette length expected.
    // 24 bits carry their colours in the pixels, so that palette must be empty.
    for (const Case& c : {Case{1, 2, 2}, Case{4, 16, 16}, Case{8, 256, 256}, Case{24, 0, 0}}) {
        SCOPED_TRACE(c.bits);
        Bitmap bitmap = Marked();
        ASSERT_EQ(ChangeDepth(bitmap, c.bits, 1, c.colours), status::Success);
        EXPECT_EQ(bitmap.bitsPerPixel, c.bits);
        EXPECT_EQ(bitmap.palette.size(), c.paletteSize);
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), White);
        // Two colours cannot hold red, so it is checked from 4 bits up, where the standard palette
        // must contain it exactly.
        if (c.bits >= 4) {
            EXPECT_EQ(bitmap.GetPixelColor(0, 0), Red);
        }
    }
    Bitmap bitmap = Marked();
    // 12 is not a depth the conversion accepts.
    EXPECT_EQ(ChangeDepth(bitmap, 12, 0, 0), status::InvalidParameter);
}

TEST(ImagingOps, InvertTurnsEveryColourOver)
{
    for (const int32_t bits : {8, 24, 32}) {
        Bitmap bitmap = Marked(bits);
        ASSERT_EQ(Invert(bitmap), status::Success);
        // Each channel becomes 255 minus itself, so red (255, 0, 0) turns into (0, 255, 255) and
        // white into black. At 8 bits this is seen through the palette.
        EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(0, 255, 255)) << bits;
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), Black) << bits;
    }
}

TEST(ImagingOps, PlanesHoldChannelsOrInkAmounts)
{
    Bitmap source;
    ASSERT_EQ(CreateBitmap(source, 2, 1, 24), status::Success);
    source.SetPixelColor(0, 0, MakeColor(0, 255, 255)); // cyan ink only
    source.SetPixelColor(1, 0, MakeColor(10, 20, 30));
    struct Case {
        int32_t type;
        // Number of planes the type produces. Entries of the next field beyond it are padding and
        // are not compared.
        int count;
        uint8_t first[4];
    };
    // For the pixel (0, 255, 255) type 0 gives the channels as blue, green, red: 255, 255, 0. Type
    // 4 gives ink amounts, each 255 minus its channel, cyan first: 255, 0, 0. Type 1 adds a black
    // plane, which is 0 here because the brightest channel is 255.
    const Case cases[] = {{0, 3, {255, 255, 0, 0}}, {4, 3, {255, 0, 0, 0}}, {1, 4, {255, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Bitmap planes[4];
        ASSERT_EQ(SeparatePlanes(source, planes, c.type), status::Success);
        for (int i = 0; i < 4; ++i) {
            // Planes the type does not use must stay unallocated, so a caller can tell three
            // planes from four.
            EXPECT_EQ(planes[i].allocated, i < c.count);
            if (i < c.count) {
                EXPECT_EQ(planes[i].bitsPerPixel, 8);
                EXPECT_EQ(gdi::RedOf(planes[i].GetPixelColor(0, 0)), c.first[i]) << i;
            }
        }
        if (c.type == 1) { // a dark grey is mostly black ink: 255 - 30 = 225
            // Black ink is 255 less the brightest channel, and of 10, 20 and 30 that is 30.
            EXPECT_EQ(gdi::RedOf(planes[3].GetPixelColor(1, 0)), 225);
        }
    }
    Bitmap planes[4];
    EXPECT_EQ(SeparatePlanes(source, planes, 5), status::InvalidParameter);
}

TEST(ImagingOps, FloodFillStopsAtOtherColours)
{
    Bitmap bitmap;
    ASSERT_EQ(CreateBitmap(bitmap, 5, 5, 24), status::Success);
    FillBitmap(bitmap, White);
    // The wall covers the full height, so there is no way round it and the right-hand side must
    // keep its white.
    for (int32_t y = 0; y < 5; ++y)
        bitmap.SetPixelColor(2, y, Black); // a wall down the middle
    ASSERT_EQ(FloodFill(bitmap, 0, 0, White, Red), status::Success);
    EXPECT_EQ(bitmap.GetPixelColor(1, 4), Red);
    EXPECT_EQ(bitmap.GetPixelColor(2, 2), Black);
    EXPECT_EQ(bitmap.GetPixelColor(3, 0), White);
    // The start pixel must already have the colour being replaced. (2, 2) is black, so nothing can
    // be filled; (9, 2) lies outside the 5 x 5 picture. Both give Failure, not InvalidParameter.
    EXPECT_EQ(FloodFill(bitmap, 2, 2, White, Red), status::Failure);
    EXPECT_EQ(FloodFill(bitmap, 9, 2, White, Red), status::Failure);
}

TEST(ImagingOps, CopyRectIsClippedToThePicture)
{
    const Bitmap source = Marked();
    Bitmap part;
    // The rectangle is left, top, right, bottom, with the last two excluded. Clipped to the
    // picture it becomes 0, 0, 1, 1, which is the red pixel alone.
    ASSERT_EQ(CopyRect(part, source, {-5, -5, 1, 1}), status::Success);
    EXPECT_EQ(GetSize(part), (Size{1, 1}));
    EXPECT_EQ(part.GetPixelColor(0, 0), Red);
    // Column 3 is just past the last column, so nothing is left after clipping, and that is an
    // error, not an empty copy.
    EXPECT_EQ(CopyRect(part, source, {3, 0, 9, 2}), status::InvalidParameter);
}

TEST(ImagingFile, PicturesLoadWithTheirResolution)
{
    const TestFolder scratch("calquerix-imaging-file");
    const std::filesystem::path& folder = scratch.Path();
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    // Adding 0.5 before the cast rounds to the nearest whole number: 5905.51 becomes 5906, where
    // plain truncation would give 5905.
    image.setDotsPerMeterX(static_cast<int>(150 / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(75 / 0.0254 + 0.5));
    const std::string png = (folder / "picture.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));

    FileInfo info;
    ASSERT_EQ(GetFileInfo(png, info), status::Success);
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.xResolution, 150);
    EXPECT_EQ(info.yResolution, 75);
    Bitmap bitmap;
    ASSERT_EQ(LoadFile(png, bitmap, 24, order::Bgr), status::Success);
    EXPECT_EQ(GetSize(bitmap), (Size{300, 150}));
    EXPECT_EQ(bitmap.viewPerspective, perspective::TopLeft);
    EXPECT_EQ(GetXResolution(bitmap), 150);
    EXPECT_EQ(GetYResolution(bitmap), 75);
    EXPECT_EQ(bitmap.GetPixelColor(0, 0), Red);

    // Not a picture, or a missing file: the bitmap is left free.
    std::ofstream(folder / "text.png") << "not a picture";
    // The bitmap still holds the picture loaded above, so the check on it shows that a failed load
    // releases the earlier contents.
    for (const char* name : {"text.png", "missing.png"}) {
        EXPECT_NE(LoadFile((folder / name).string(), bitmap, 24, order::Bgr), status::Success) << name;
        EXPECT_FALSE(bitmap.allocated);
    }
    std::filesystem::remove_all(folder);
}

TEST(ImagingFile, APictureDeclaringAHugeSizeIsRefusedBeforeDecoding)
{
    // A BMP header claiming 100000 x 100000 pixels at 24 bits, and no pixels.
    const TestFolder scratch("calquerix-imaging-huge");
    const std::filesystem::path& folder = scratch.Path();
    unsigned char header[54] = {'B', 'M'};
    // Shifting writes the low byte first on any machine, as BMP requires: 100000 is 0x186A0 and is
    // stored as A0 86 01 00.
    const auto put32 = [&header](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 100000);
    put32(22, 100000);
    header[26] = 1;
    header[28] = 24;
    const std::string path = (folder / "huge.bmp").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. Binary mode keeps the bytes from being translated as text.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    FileInfo info;
    // Even asking for the size alone must fail, so a caller does not get to see dimensions it
    // could not load.
    EXPECT_NE(GetFileInfo(path, info), status::Success);
    Bitmap bitmap;
    EXPECT_NE(LoadFile(path, bitmap, 0, order::Bgr), status::Success);
    EXPECT_FALSE(bitmap.allocated);
    std::filesystem::remove_all(folder);
}

TEST(ImagingOps, ShearWidensByTheHeightTimesTheSlope)
{
    struct Case {
        int32_t width, height, hundredths, expectedWidth;
    };
    // The width grows by height * tan(angle), whichever way the shear leans: 20 * tan(20°) = 7.28,
    // so 40 becomes 47. The last case shears a single column.
    const Case cases[] = {
        {10, 10, 4500, 20}, {10, 10, -4500, 20}, {10, 10, 0, 10}, {40, 20, 2000, 47}, {1, 30, 4500, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " by " << c.hundredths);
        Bitmap bitmap;
        ASSERT_EQ(CreateBitmap(bitmap, c.width, c.height, 24), status::Success);
        FillBitmap(bitmap, Black);
        ASSERT_EQ(Shear(bitmap, c.hundredths, White), status::Success);
        EXPECT_NEAR(bitmap.width, c.expectedWidth, 1);
        EXPECT_EQ(bitmap.height, c.height);
        // Every row keeps its black pixels, moved but not lost.
        for (int32_t y = 0; y < bitmap.height; y += std::max(1, bitmap.height - 1)) {
            int32_t black = 0;
            for (int32_t x = 0; x < bitmap.width; ++x)
                black += bitmap.GetPixelColor(x, y) == Black;
            // The slanted edge may blend a black pixel with the fill colour, so the count may be
            // off by one.
            EXPECT_NEAR(black, c.width, 1) << "row " << y;
        }
    }
}

TEST(ImagingOps, DitheringAGreyRampToOneBitKeepsItsLightness)
{
    // A ramp from black on the left to white on the right: dithered, each band of columns holds
    // white in proportion to its mean grey; without dithering each pixel takes the nearer colour.
    constexpr int32_t Width = 256, Height = 32;
    // With 256 columns each column number is its own grey level, which makes the expected means
    // below simple to work out.
    const auto ramp = [] {
        Bitmap bitmap;
        EXPECT_EQ(CreateBitmap(bitmap, Width, Height, 24), status::Success);
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
                bitmap.SetPixelColor(x, y, MakeColor(x, x, x));
        return bitmap;
    };
    // Share of white pixels in the columns from left up to, but not including, right.
    const auto whiteShare = [](const Bitmap& b, int32_t left, int32_t right) {
        int32_t white = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = left; x < right; ++x)
                white += b.GetPixelColor(x, y) == White;
        return static_cast<double>(white) / ((right - left) * Height);
    };
    struct Case {
        int32_t flags;
        bool dithered;
    };
    // Flag 2 turns dithering on; with 0 the same ramp is cut at a threshold.
    for (const Case c : {Case{2, true}, Case{0, false}}) {
        SCOPED_TRACE(c.flags);
        Bitmap bitmap = ramp();
        ASSERT_EQ(ChangeDepth(bitmap, 1, c.flags, 2), status::Success);
        ASSERT_EQ(bitmap.bitsPerPixel, 1);
        for (int32_t band = 0; band < 8; ++band) {
            const int32_t left = band * 32;
            // Columns left to left + 31 average left + 15.5. Band 0 has a mean of 15.5 / 255 =
            // 0.061 and band 7 has 239.5 / 255 = 0.939.
            const double mean = (left + 15.5) / 255.0;
            const double share = whiteShare(bitmap, left, left + 32);
            if (c.dithered) {
                EXPECT_NEAR(share, mean, 0.06) << "band " << band;
            } else {
                // Band 3 ends at grey 127, nearer to black, and band 4 starts at 128, nearer to
                // white. No band straddles the cut, so the shares are exactly 0 or 1.
                EXPECT_EQ(share, band < 4 ? 0.0 : 1.0) << "band " << band;
            }
        }
    }
    Bitmap bitmap = ramp();
    // The lower-level conversion must dither as well when its last argument is true, here without
    // a palette supplied.
    ASSERT_EQ(ConvertDepth(bitmap, 1, order::Bgr, nullptr, true), status::Success);
    EXPECT_NEAR(whiteShare(bitmap, 0, Width), 0.5, 0.02);
    // Greys 0 to 63 would all turn black without dithering, and 192 to 255 all white. Some pixels
    // of the other colour prove that the dithering took place.
    EXPECT_GT(whiteShare(bitmap, 0, 64), 0.0);
    EXPECT_LT(whiteShare(bitmap, 192, Width), 1.0);
}
