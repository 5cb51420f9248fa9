// The imaging kit's colour work and picture saving: depth conversion with a chosen palette or
// colour order, grey conversion and test, plane splitting and merging (colour, ink and hue
// planes), look-up remapping, histograms, and pictures written in each format and read back.

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PixelIndex.h"
#include "support/PlainColours.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <string>

using namespace plat;
using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {

// A 3 x 2 picture: red top left, green top right, blue bottom left, the rest white.
Bitmap Marked(int32_t bits = 24, int32_t colorOrder = order::Bgr)
{
    // The picture is made at 24 bits and converted afterwards, so at palette depths it carries the
    // palette ConvertDepth gives when none is passed. The helpers that return a bitmap use EXPECT,
    // since ASSERT can only leave a function that returns nothing.
    Bitmap bitmap;
    EXPECT_EQ(CreateBitmap(bitmap, 3, 2, 24, colorOrder), status::Success);
    FillBitmap(bitmap, White);
    bitmap.SetPixelColor(0, 0, Red);
    bitmap.SetPixelColor(2, 0, Green);
    bitmap.SetPixelColor(0, 1, Blue);
    if (bits != 24) {
        EXPECT_EQ(ConvertDepth(bitmap, bits, colorOrder, nullptr, false), status::Success);
    }
    return bitmap;
}

// A picture with many colours, for round trips through planes and files.
Bitmap Varied(int32_t width = 17, int32_t height = 9)
{
    // Red grows with x, green with y, and blue mixes both, so swapped axes or channels show. At 17
    // by 9, red reaches 240 and green 224, while blue wraps: 16 * 8 * 7 = 896 is kept as 128.
    // Wider pictures wrap in red too.
    Bitmap bitmap;
    EXPECT_EQ(CreateBitmap(bitmap, width, height, 24), status::Success);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y,
                                 MakeColor(static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 28),
                                           static_cast<uint8_t>((x * y * 7) & 0xFF)));
    return bitmap;
}

// One row of the colours, left to right.
Bitmap Row(const std::vector<Color>& colours)
{
    // The list must not be empty, since a width of 0 is refused.
    Bitmap bitmap;
    EXPECT_EQ(CreateBitmap(bitmap, static_cast<int32_t>(colours.size()), 1, 24), status::Success);
    for (std::size_t x = 0; x < colours.size(); ++x)
        bitmap.SetPixelColor(static_cast<int32_t>(x), 0, colours[x]);
    return bitmap;
}

void ExpectSamePixels(const Bitmap& expected, const Bitmap& actual)
{
    // Colours are compared, not stored bytes, so the two pictures may differ in depth, palette and
    // row order. The size comes first, as a pixel outside the bitmap would throw. A failure leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(GetSize(actual), GetSize(expected));
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x)
            ASSERT_EQ(actual.GetPixelColor(x, y), expected.GetPixelColor(x, y)) << x << ", " << y;
}

} // namespace

TEST(ImagingColour, DepthConversionKeepsColoursTheTargetCanHold)
{
    const std::vector<PaletteEntry> chosen = {
        {0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    struct Case {
        int32_t bits, colorOrder;
        const std::vector<PaletteEntry>* palette;
        uint8_t firstByte; // the stored value of the red top-left pixel
    };
    // With no palette given, red is entry 9 at 4 bits and entry 180 at 8 bits; in the chosen
    // palette it is entry 1. At 24 and 32 bits the first byte is red's 255 in Rgb order and blue's
    // 0 in Bgr order.
    const Case cases[] = {
        {4, order::Bgr, nullptr, 9},    {8, order::Bgr, nullptr, 5 * 36}, {8, order::Bgr, &chosen, 1},
        {24, order::Rgb, nullptr, 255}, {24, order::Bgr, nullptr, 0},     {32, order::Rgb, nullptr, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, order " << c.colorOrder);
        Bitmap bitmap = Marked();
        // The resolution is set to a known value to show that a conversion carries it over.
        bitmap.xResolution = 150;
        ASSERT_EQ(ConvertDepth(bitmap, c.bits, c.colorOrder, c.palette, true), status::Success);
        EXPECT_EQ(bitmap.bitsPerPixel, c.bits);
        EXPECT_EQ(bitmap.xResolution, 150);
        if (c.palette) {
            // The given palette is taken as it is: five entries stay five and are not filled up to
            // 256.
            EXPECT_EQ(bitmap.palette, *c.palette);
        }
        // At 4 bits two pixels share a byte and the left one is in the upper half, so the shift
        // drops its white neighbour.
        const uint8_t first = c.bits == 4 ? bitmap.Row(0)[0] >> 4 : bitmap.Row(0)[0];
        EXPECT_EQ(first, c.firstByte);
        // Red, green, blue and white are in each palette used here, so the colours must come back
        // exactly and not just nearly.
        ExpectSamePixels(Marked(), bitmap);
    }
    // Grey levels without palette convert like any other picture.
    for (const int32_t bits : {4, 24}) {
        Bitmap grey;
        ASSERT_EQ(CreateBitmap(grey, 2, 1, 8, order::Gray), status::Success);
        // With no palette the stored byte is itself the grey level, so 255 written straight into
        // the row means white.
        grey.palette.clear();
        grey.Row(0)[1] = 255;
        ASSERT_EQ(ChangeDepth(grey, bits, 0, 0), status::Success) << bits;
        EXPECT_EQ(grey.GetPixelColor(1, 0), White);
    }
    // At 1 bit only black and white remain: the red pixel is dark, the white ones white.
    Bitmap mono = Marked();
    ASSERT_EQ(ConvertDepth(mono, 1, order::Bgr, nullptr, false), status::Success);
    EXPECT_EQ(mono.palette.size(), 2u);
    EXPECT_EQ(mono.GetPixelColor(1, 0), White);
}

TEST(ImagingColour, DepthConversionRefusesWhatItCannotHoldAndLeavesThePicture)
{
    const std::vector<PaletteEntry> tooMany(17);
    struct Case {
        int32_t bits, colorOrder;
        const std::vector<PaletteEntry>* palette;
    };
    // In turn: a depth that does not exist, 17 entries where 4 bits can address 16, and grey order
    // at 24 bits.
    const Case cases[] = {{12, order::Bgr, nullptr}, {4, order::Bgr, &tooMany}, {24, order::Gray, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Bitmap bitmap = Marked();
        EXPECT_EQ(ConvertDepth(bitmap, c.bits, c.colorOrder, c.palette, false), status::InvalidParameter);
        // A refusal must come before the bitmap is touched, so depth and pixels are both checked.
        EXPECT_EQ(bitmap.bitsPerPixel, 24);
        ExpectSamePixels(Marked(), bitmap);
    }
    Bitmap empty;
    EXPECT_EQ(ConvertDepth(empty, 8, order::Bgr, nullptr, false), status::NotAllocated);
}

TEST(ImagingColour, GreyConversionGivesLuminanceAtEveryDepth)
{
    struct Case {
        int32_t bits, colorOrder, target, resultBits;
    };
    // A target of 0 keeps the picture's depth; 8 asks for 8 bits.
    const Case cases[] = {{24, order::Bgr, 8, 8},  {24, order::Rgb, 8, 8}, {24, order::Rgb, 0, 24},
                          {32, order::Bgr, 0, 32}, {8, order::Bgr, 8, 8},  {4, order::Bgr, 0, 4},
                          {4, order::Bgr, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits to " << c.target);
        Bitmap bitmap = Marked(c.bits, c.colorOrder);
        EXPECT_FALSE(IsGrey(bitmap));
        ASSERT_EQ(ConvertToGrey(bitmap, c.target), status::Success);
        EXPECT_TRUE(IsGrey(bitmap));
        EXPECT_EQ(bitmap.bitsPerPixel, c.resultBits);
        // The levels are the usual luminance weights, cut down to whole numbers: 0.299 * 255 =
        // 76.2 for red, 0.587 * 255 = 149.7 for green and 0.114 * 255 = 29.1 for blue. Green is
        // 149, not 150. A 4-bit result holds these exact levels as well, so its palette has to be
        // changed to greys; matching to the standard colours would miss them.
        EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(76, 76, 76));
        EXPECT_EQ(bitmap.GetPixelColor(2, 0), MakeColor(149, 149, 149));
        EXPECT_EQ(bitmap.GetPixelColor(0, 1), MakeColor(29, 29, 29));
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), White);
    }
    Bitmap bitmap = Marked();
    EXPECT_EQ(ConvertToGrey(bitmap, 16), status::InvalidParameter);
    // A bitmap that was never created counts as not grey instead of raising an error.
    EXPECT_FALSE(IsGrey(Bitmap{}));
}

TEST(ImagingColour, MergingSeparatedPlanesGivesThePictureBack)
{
    // These separations lose nothing, so the merged picture must match exactly. Types 2 and 3
    // round the hue and are tested below with a tolerance.
    for (const int32_t type : {0, 1, 4}) {
        SCOPED_TRACE(type);
        const Bitmap source = Varied();
        Bitmap planes[4];
        ASSERT_EQ(SeparatePlanes(source, planes, type), status::Success);
        Bitmap merged;
        ASSERT_EQ(MergePlanes(planes, type, merged), status::Success);
        EXPECT_EQ(merged.bitsPerPixel, 24);
        ExpectSamePixels(source, merged);
    }
    Bitmap planes[4];
    // Type 0 fills three planes and leaves planes[3] unallocated, which is what makes the merge as
    // type 1 fail.
    ASSERT_EQ(SeparatePlanes(Varied(), planes, 0), status::Success);
    Bitmap merged;
    EXPECT_EQ(MergePlanes(planes, 1, merged), status::NotAllocated); // no black plane
    // One plane of 5 by 5 beside planes of 17 by 9 must be refused, or the merge would read past
    // the smaller one.
    ASSERT_EQ(Resample(planes[2], 5, 5), status::Success);
    EXPECT_EQ(MergePlanes(planes, 0, merged), status::InvalidParameter);
    EXPECT_EQ(MergePlanes(planes, 5, merged), status::InvalidParameter);
    // None of the failed merges may leave a half-made picture behind.
    EXPECT_FALSE(merged.allocated);
}

TEST(ImagingColour, HuePlanesHoldHueSaturationAndValueOrLightness)
{
    // The levels stand in plane order: hue, saturation, value for type 2, and hue, lightness,
    // saturation for type 3.
    struct Case {
        Color colour;
        uint8_t hsv[3], hls[3];
    };
    // A full turn of hue is 256 levels, so green at a third is 85.3, stored as 85. Red has
    // lightness (255 + 0) / 2 = 127.5, rounded up to 128. Black, white and grey have no hue of
    // their own, and both hue and saturation are stored as 0.
    const Case cases[] = {
        {Red, {0, 255, 255}, {0, 128, 255}},
        {Green, {85, 255, 255}, {85, 128, 255}}, // a third of the way round
        {White, {0, 0, 255}, {0, 255, 0}},
        {MakeColor(0, 0, 0), {0, 0, 0}, {0, 0, 0}},
        {MakeColor(128, 128, 128), {0, 0, 128}, {0, 128, 0}},
    };
    std::vector<Color> colours;
    for (const Case& c : cases)
        colours.push_back(c.colour);
    const Bitmap source = Row(colours);
    for (const int32_t type : {2, 3}) {
        Bitmap planes[4];
        ASSERT_EQ(SeparatePlanes(source, planes, type), status::Success);
        // The hue types use three planes, and the fourth stays untouched.
        EXPECT_FALSE(planes[3].allocated);
        for (std::size_t x = 0; x < std::size(cases); ++x)
            for (int i = 0; i < 3; ++i) {
                const uint8_t expected = type == 2 ? cases[x].hsv[i] : cases[x].hls[i];
                // A plane is a grey picture, so its red channel alone gives the stored level.
                EXPECT_EQ(gdi::RedOf(planes[i].GetPixelColor(static_cast<int32_t>(x), 0)), expected)
                    << "type " << type << ", colour " << x << ", plane " << i;
            }
    }
}

TEST(ImagingColour, HuePlanesMergeBackToTheColourWithinTheHueStep)
{
    const std::vector<Color> colours = {
        // Primaries and their mixes, at full chroma.
        Red, Green, Blue, MakeColor(255, 255, 0), MakeColor(0, 255, 255), MakeColor(255, 0, 255),
        // Greys.
        MakeColor(0, 0, 0), MakeColor(1, 1, 1), MakeColor(128, 128, 128), MakeColor(254, 254, 254), White,
        // Mixed colours, dark, light and in between.
        MakeColor(200, 100, 50), MakeColor(10, 20, 30), MakeColor(255, 128, 0), MakeColor(90, 200, 180),
        MakeColor(250, 5, 120), MakeColor(60, 0, 30), MakeColor(240, 220, 230)};
    const Bitmap source = Row(colours);
    for (const int32_t type : {2, 3}) {
        Bitmap planes[4];
        ASSERT_EQ(SeparatePlanes(source, planes, type), status::Success);
        Bitmap merged;
        ASSERT_EQ(MergePlanes(planes, type, merged), status::Success);
        EXPECT_EQ(merged.bitsPerPixel, 24);
        for (std::size_t x = 0; x < colours.size(); ++x) {
            const Color before = colours[x];
            const Color after = merged.GetPixelColor(static_cast<int32_t>(x), 0);
            // The first row holds the channels before the round trip, the second those after it.
            const int levels[2][3] = {{gdi::RedOf(before), gdi::GreenOf(before), gdi::BlueOf(before)},
                                      {gdi::RedOf(after), gdi::GreenOf(after), gdi::BlueOf(after)}};
            const int chroma =
                *std::max_element(levels[0], levels[0] + 3) - *std::min_element(levels[0], levels[0] + 3);
            // A hue level is 1/256 of a turn, and a sixth of a turn takes the middle channel
            // across the whole chroma: the nearest level can be 3/256 of the chroma off (up to
            // 3 levels for full colours; green and blue sit between two levels). Rounding the
            // other two planes adds one.
            const int allowed = 1 + (3 * chroma + 255) / 256;
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(std::abs(levels[1][i] - levels[0][i]), allowed)
                    << "type " << type << ", colour " << x << ", channel " << i;
        }
    }
}

TEST(ImagingColour, LevelRemappingChangesOnlyTheChosenChannels)
{
    // The inverted table moves both 0 and 255, so a channel that was wrongly changed or wrongly
    // skipped shows in either pixel.
    uint8_t inverse[256];
    for (int i = 0; i < 256; ++i)
        inverse[i] = static_cast<uint8_t>(255 - i);
    struct Case {
        int32_t bits, colorOrder, channels;
        Color red, white;
    };
    // The channel is named by colour, not by byte position: red is remapped in both colour orders
    // with the same result. Inverting only red turns red into black and white into (0, 255, 255).
    const Case cases[] = {
        {24, order::Bgr, channel::Red, MakeColor(0, 0, 0), MakeColor(0, 255, 255)},
        {24, order::Rgb, channel::Red, MakeColor(0, 0, 0), MakeColor(0, 255, 255)},
        {32, order::Rgb, channel::Blue, MakeColor(255, 0, 255), MakeColor(255, 255, 0)},
        {8, order::Bgr, channel::Green, MakeColor(255, 255, 0), MakeColor(255, 0, 255)},
        {24, order::Bgr, channel::All, MakeColor(0, 255, 255), MakeColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bits << " bits, order " << c.colorOrder << ", channels " << c.channels);
        Bitmap bitmap = Marked(c.bits, c.colorOrder);
        ASSERT_EQ(RemapLevels(bitmap, inverse, c.channels), status::Success);
        EXPECT_EQ(bitmap.GetPixelColor(0, 0), c.red);
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), c.white);
    }
    Bitmap grey;
    ASSERT_EQ(CreateBitmap(grey, 2, 1, 8, order::Gray), status::Success);
    grey.palette.clear();
    // Without a palette a grey pixel has a single level for all channels, so changing red alone is
    // impossible and is refused.
    EXPECT_EQ(RemapLevels(grey, inverse, channel::Red), status::InvalidParameter);
    ASSERT_EQ(RemapLevels(grey, inverse, channel::All), status::Success);
    // The new pixel had level 0, which the table turns into 255.
    EXPECT_EQ(grey.GetPixelColor(1, 0), White);
    EXPECT_EQ(RemapLevels(grey, inverse, 4), status::InvalidParameter);
}

TEST(ImagingColour, HistogramsCountEachChannel)
{
    struct Case {
        int32_t channels;
        uint32_t zeros, full;
    };
    // Red, green, blue and three white pixels.
    const Case cases[] = {
        {channel::Red, 2, 4}, {channel::Green, 2, 4}, {channel::Blue, 2, 4}, {channel::All, 6, 12}};
    for (const int32_t bits : {8, 24})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits, channels " << c.channels);
            uint32_t counts[256];
            // The 7 in each slot shows that the counts are cleared first and not added to what the
            // caller left there.
            std::fill(std::begin(counts), std::end(counts), 7u);
            ASSERT_EQ(Histogram(Marked(bits), c.channels, counts), status::Success);
            EXPECT_EQ(counts[0], c.zeros);
            EXPECT_EQ(counts[255], c.full);
            // The total leaves no room for counts at levels between 0 and 255.
            EXPECT_EQ(std::accumulate(std::begin(counts), std::end(counts), 0u), c.zeros + c.full);
        }
    uint32_t counts[256];
    EXPECT_EQ(Histogram(Bitmap{}, channel::All, counts), status::NotAllocated);
}

TEST(ImagingColour, SavedPicturesReadBackWithTheirPixelsAndResolution)
{
    const TestFolder scratch("calquerix-imaging-save");
    const std::filesystem::path& folder = scratch.Path();
    struct Case {
        int32_t format;
        const char* name;
    };
    const Case formats[] = {{format::Tif, "p.tif"}, {format::Bmp, "p.bmp"}, {format::Png, "p.png"}};
    for (const Case& f : formats)
        for (const int32_t bits : {1, 4, 8, 24}) {
            SCOPED_TRACE(testing::Message() << f.name << " at " << bits << " bits");
            Bitmap source = Varied();
            // The two directions differ so that a swap shows. PNG and BMP keep resolution per
            // metre: 150 per inch becomes about 5906 and has to round back to 150 when read.
            SetResolution(source, 150, 75);
            const std::string path = (folder / f.name).string();
            ASSERT_EQ(SaveFile(path, source, f.format, bits, 0), status::Success);
            // What the file should hold: the picture at that depth with the standard palette.
            Bitmap expected = source;
            // The same conversion is done in memory, so the test compares what the file kept and
            // not how good the conversion is.
            ASSERT_EQ(ChangeDepth(expected, bits, 0, 0), status::Success);
            FileInfo info;
            ASSERT_EQ(GetFileInfo(path, info), status::Success);
            EXPECT_EQ(info.xResolution, 150);
            EXPECT_EQ(info.yResolution, 75);
            // The depth reported for the file is checked at 1 and 24 bits only; for 4 and 8 bits
            // the pixels and the resolution have to do.
            if (bits == 1 || bits == 24) {
                EXPECT_EQ(info.bitsPerPixel, bits);
            }
            Bitmap loaded;
            ASSERT_EQ(LoadFile(path, loaded, 24, order::Bgr), status::Success);
            ExpectSamePixels(expected, loaded);
        }
    // Each format writes its four depths to the same name, so three files remain. A temporary file
    // left by a save would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3); // no leftovers
}

TEST(ImagingColour, JpgQualityAndGreyFollowTheKitsCodes)
{
    const TestFolder scratch("calquerix-imaging-jpg");
    const std::filesystem::path& folder = scratch.Path();
    const Bitmap source = Varied(64, 48);
    const std::string best = (folder / "best.jpg").string(), small = (folder / "small.jpg").string();
    ASSERT_EQ(SaveFile(best, source, format::Jpg, 24, 2), status::Success);
    ASSERT_EQ(SaveFile(small, source, format::Jpg, 24, 255), status::Success);
    // A lower quality code means a better and larger picture: 2 is compared with 255.
    EXPECT_GT(std::filesystem::file_size(best), std::filesystem::file_size(small));
    // A flat colour comes back close to what it was, in colour.
    Bitmap flat;
    ASSERT_EQ(CreateBitmap(flat, 32, 32, 24), status::Success);
    FillBitmap(flat, MakeColor(200, 60, 30));
    ASSERT_EQ(SaveFile(best, flat, format::Jpg, 24, 2), status::Success);
    Bitmap loaded;
    ASSERT_EQ(LoadFile(best, loaded, 24, order::Bgr), status::Success);
    const Color c = loaded.GetPixelColor(10, 10);
    // JPG is lossy, hence the margin of 4 levels. Red and blue are 170 apart, so swapped channels
    // could not pass.
    EXPECT_NEAR(gdi::RedOf(c), 200, 4);
    EXPECT_NEAR(gdi::GreenOf(c), 60, 4);
    EXPECT_NEAR(gdi::BlueOf(c), 30, 4);

    const std::string grey = (folder / "grey.jpg").string();
    // Saving at 8 bits is what makes the JPG grey. It is read back at 24 bits, so IsGrey has to
    // judge the pixels and not the depth.
    ASSERT_EQ(SaveFile(grey, source, format::Jpg, 8, 2), status::Success);
    FileInfo info;
    ASSERT_EQ(GetFileInfo(grey, info), status::Success);
    EXPECT_EQ(info.bitsPerPixel, 8);
    ASSERT_EQ(LoadFile(grey, loaded, 24, order::Bgr), status::Success);
    EXPECT_TRUE(IsGrey(loaded));
}

TEST(ImagingColour, AFailedSaveLeavesTheEarlierFileWhole)
{
    const TestFolder scratch("calquerix-imaging-save-fail");
    const std::filesystem::path& folder = scratch.Path();
    const std::string path = (folder / "keep.png").string();
    {
        std::ofstream out(path, std::ios::binary);
        // The old content need not be a picture: it is only compared byte for byte after the
        // failed saves.
        out << "earlier";
    }
    struct Case {
        std::string path;
        int32_t format, bits;
        int expected;
    };
    // The first two are refused for their parameters, an unknown format and an unknown depth. The
    // third has good parameters but a folder that does not exist, so it fails with Failure.
    const Case cases[] = {
        {path, 7, 24, status::InvalidParameter},
        {path, format::Png, 12, status::InvalidParameter},
        {(folder / "missing" / "p.png").string(), format::Png, 24, status::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(SaveFile(c.path, Varied(), c.format, c.bits, 0), c.expected);
    }
    EXPECT_EQ(SaveFile(path, Bitmap{}, format::Png, 24, 0), status::NotAllocated);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    // One entry means that no temporary file stayed behind and that the folder called missing was
    // not created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    // A good save replaces it.
    ASSERT_EQ(SaveFile(path, Varied(), format::Png, 24, 0), status::Success);
    Bitmap loaded;
    ASSERT_EQ(LoadFile(path, loaded, 24, order::Bgr), status::Success);
    ExpectSamePixels(Varied(), loaded);
}

TEST(ImagingColour, HistogramContrastStretchesAroundTheMeanLevel)
{
    // Two grey levels, 100 and 200, in equal numbers: the mean is 150.
    struct Case {
        int32_t change;
        uint8_t dark, light;
    };
    // The change is in thousandths and scales the distance from the mean by 1 + change / 1000. At
    // 1000 the distance of 50 doubles, giving 50 and 250; at -500 it halves, giving 125 and 175;
    // at -1000 both levels fall onto the mean, 150.
    const Case cases[] = {{0, 100, 200}, {1000, 50, 250}, {-1000, 150, 150}, {-500, 125, 175}};
    for (const int32_t bits : {8, 24})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits, change " << c.change);
            Bitmap bitmap;
            const std::vector<PaletteEntry> palette = {{100, 100, 100, 0}, {200, 200, 200, 0}};
            // At 8 bits the picture has just the two levels in its palette, so the stretched
            // levels can appear only if the palette itself can change.
            ASSERT_EQ(CreateBitmap(bitmap, 2, 1, bits, order::Bgr, perspective::TopLeft,
                                   bits == 8 ? &palette : nullptr),
                      status::Success);
            bitmap.SetPixelColor(0, 0, MakeColor(100, 100, 100));
            bitmap.SetPixelColor(1, 0, MakeColor(200, 200, 200));
            ASSERT_EQ(HistogramContrast(bitmap, c.change), status::Success);
            EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(c.dark, c.dark, c.dark));
            EXPECT_EQ(bitmap.GetPixelColor(1, 0), MakeColor(c.light, c.light, c.light));
        }
    Bitmap bitmap = Marked();
    // A change of 1001 is just past the strongest one used above, and the refusal must leave the
    // pixels alone.
    EXPECT_EQ(HistogramContrast(bitmap, 1001), status::InvalidParameter);
    ExpectSamePixels(Marked(), bitmap);
}

TEST(ImagingColour, SixteenColourPicturesKeepTheirOwnPaletteInBmpAndTif)
{
    // A palette the standard one does not hold, so a writer that fell back to it would show.
    std::vector<PaletteEntry> palette(16);
    for (uint8_t i = 0; i < 16; ++i)
        palette[i] = {static_cast<uint8_t>(i * 13), static_cast<uint8_t>(200 - i * 9),
                      static_cast<uint8_t>(i * 7 + 3), 0};
    Bitmap source;
    ASSERT_EQ(CreateBitmap(source, 13, 5, 4, order::Bgr, perspective::TopLeft, &palette), status::Success);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 13; ++x)
            PutIndex(source.Row(y), x, 4, static_cast<unsigned>((x + 3 * y) % 16));
    const TestFolder scratch("calquerix-imaging-16");
    const std::filesystem::path& folder = scratch.Path();
    struct Case {
        int32_t format;
        const char* name;
    };
    for (const Case& c : {Case{format::Bmp, "p.bmp"}, Case{format::Tif, "p.tif"}}) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        // The depth is given as 0, so the test asks for no particular one, and the colours must
        // survive as they are.
        ASSERT_EQ(SaveFile(path, source, c.format, 0, 0), status::Success);
        Bitmap loaded;
        ASSERT_EQ(LoadFile(path, loaded, 0, order::Bgr), status::Success);
        // The reader may hand back 4 or 8 bits here, as long as the pixels agree.
        EXPECT_LE(loaded.bitsPerPixel, 8);
        ExpectSamePixels(source, loaded);
        Bitmap asFour;
        // Asking for 4 bits must keep the file's own 16 colours; matching them to the standard
        // palette would change the pixels.
        ASSERT_EQ(LoadFile(path, asFour, 4, order::Bgr), status::Success);
        EXPECT_EQ(asFour.bitsPerPixel, 4);
        ExpectSamePixels(source, asFour);
    }
    std::filesystem::remove_all(folder);
}

namespace {

// The ASCII tags of a little- or big-endian TIF file's first directory, by tag number.
std::map<uint16_t, std::string> TifTexts(const std::string& bytes)
{
    std::map<uint16_t, std::string> texts;
    // Fewer than 8 bytes cannot hold the header, which ends with the directory's offset at bytes 4
    // to 7. The caller gets an empty map.
    if (bytes.size() < 8)
        return texts;
    // The file begins with II for little-endian and MM for big-endian numbers.
    const bool little = bytes[0] == 'I';
    // Reads a number of the given size in the file's byte order. The bytes 0E 01 give 270 in a
    // little-endian file, and 01 0E give the same in a big-endian one. A position past the end
    // throws, so a cut-off file fails the test instead of yielding rubbish.
    const auto at = [&](std::size_t i, int size) {
        uint32_t value = 0;
        for (int k = 0; k < size; ++k) {
            const uint32_t byte = static_cast<uint8_t>(bytes.at(i + k));
            value |= byte << (little ? 8 * k : 8 * (size - 1 - k));
        }
        return value;
    };
    const uint32_t directory = at(4, 4);
    const uint32_t count = at(directory, 2);
    for (uint32_t i = 0; i < count; ++i) {
        // The directory starts with a two-byte count, followed by entries of 12 bytes: tag at 0,
        // type at 2, length at 4 and the value or its offset at 8.
        const std::size_t entry = directory + 2 + 12 * i;
        // Type 2 is ASCII text; entries of other types are passed over.
        if (at(entry + 2, 2) != 2)
            continue;
        const uint32_t length = at(entry + 4, 4);
        // A value of up to four bytes stands in the entry itself, a longer one at the offset
        // stored there. "Abc" with its closing zero is exactly 4 long and so stays inside.
        const std::size_t start = length <= 4 ? entry + 8 : at(entry + 8, 4);
        std::string text = bytes.substr(start, length);
        // The length in the entry counts the closing zero, which is not part of the text.
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        texts[static_cast<uint16_t>(at(entry, 2))] = text;
    }
    return texts;
}

std::string ReadWhole(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the checks on its content then catch.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(ImagingColour, CommentsAreWrittenIntoTifAndJpgFiles)
{
    const TestFolder scratch("calquerix-imaging-comments");
    const std::filesystem::path& folder = scratch.Path();
    FileComments comments;
    // The artist and the description have accented letters, so the checks below also cover the
    // change of encoding on the way into the file.
    comments.software = "Calquerix 9.1";
    comments.artist = "Zoé";
    comments.copyright = "(c) 2026";
    comments.description = "Enseigne été";
    const std::string tif = (folder / "p.tif").string();
    for (const int32_t bits : {1, 4, 24}) {
        SCOPED_TRACE(bits);
        ASSERT_EQ(SaveFile(tif, Varied(), format::Tif, bits, 0, comments), status::Success);
        const std::map<uint16_t, std::string> texts = TifTexts(ReadWhole(tif));
        EXPECT_EQ(texts.at(270), "Enseigne \xE9t\xE9"); // Windows-1252
        EXPECT_EQ(texts.at(305), "Calquerix 9.1");
        EXPECT_EQ(texts.at(315), "Zo\xE9");
        EXPECT_EQ(texts.at(33432), "(c) 2026");
        // The picture itself is untouched by the added directory.
        Bitmap loaded, expected = Varied();
        ASSERT_EQ(ChangeDepth(expected, bits, 0, 0), status::Success);
        ASSERT_EQ(LoadFile(tif, loaded, 24, order::Bgr), status::Success);
        ExpectSamePixels(expected, loaded);
    }
    // Empty texts are left out; a text of up to four bytes sits in the entry itself.
    ASSERT_EQ(SaveFile(tif, Varied(), format::Tif, 24, 0, {"Abc", "", "", ""}), status::Success);
    const std::map<uint16_t, std::string> few = TifTexts(ReadWhole(tif));
    EXPECT_EQ(few.at(305), "Abc");
    // An empty text must have no entry at all, so even an entry with nothing in it would fail
    // here.
    EXPECT_EQ(few.count(270) + few.count(315) + few.count(33432), 0u);

    const std::string jpg = (folder / "p.jpg").string();
    ASSERT_EQ(SaveFile(jpg, Varied(), format::Jpg, 24, 2, comments), status::Success);
    const std::string bytes = ReadWhole(jpg);
    // FF D8 starts a JPG and FF FE starts a comment segment, so the comment stands directly behind
    // the start marker, ahead of the other segments.
    EXPECT_EQ(bytes.substr(0, 4), "\xFF\xD8\xFF\xFE");
    EXPECT_NE(bytes.find("Enseigne \xE9t\xE9"), std::string::npos);
    EXPECT_EQ(bytes.find("Zo\xE9"), std::string::npos); // a JPG holds the description only
    Bitmap loaded;
    ASSERT_EQ(LoadFile(jpg, loaded, 24, order::Bgr), status::Success);
    // Only the size is compared, since JPG does not keep exact pixels. It shows that the file
    // still decodes with the comment inside.
    EXPECT_EQ(GetSize(loaded), (Size{17, 9}));
    std::filesystem::remove_all(folder);
}
