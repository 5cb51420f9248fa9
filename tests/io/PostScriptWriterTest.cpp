// The PostScript writer's clip polygons, image rows and gradient strokes, read back line by
// line from a writer that keeps its text in memory.

#include "support/TextLines.h"

#include "elements/SGradient.h"
#include "geometry/GeoTypes.h"
#include "io/CPrn.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

namespace imaging = plat::imaging;
namespace gdi = plat::gdi;

// Matches whole lines, so counting "s" finds the stroke operators alone and skips longer lines
// that merely contain the letter.
int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The x and y of an "x y m" or "x y l" line.
std::pair<double, double> At(const std::string& line)
{
    // The zeros are what the caller gets back when a line doesn't parse. The check below has to be
    // an EXPECT, because an ASSERT returns without a value and can't be used in a function that
    // returns one.
    double x = 0.0, y = 0.0;
    // The scan stops after two numbers, so the trailing operator is ignored and the same helper
    // reads both kinds of line.
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf", &x, &y), 2) << line;
    return {x, y};
}

TEST(PostScriptWriter, ClipPolygonClosesAndClipsOnlyWhenAsked)
{
    struct Case {
        PointList points;
        bool clip;
        std::vector<std::string> expected;
    };
    // 10000 units come out as 72 points, a factor of 0.0072, so 5000 gives 36. The first point is
    // a move and the rest are lines. With no points the closing operators are still written, and a
    // single point gives a move with no line after it.
    const Case cases[] = {
        {{}, true, {"closepath", "clip"}},
        {{}, false, {"closepath"}},
        {{{0, 0}, {10000, 0}, {10000, 10000}},
         true,
         {"0.000000 0.000000 m", "72.000000 0.000000 l", "72.000000 72.000000 l", "closepath", "clip"}},
        {{{-10000, 5000}}, false, {"-72.000000 36.000000 m", "closepath"}},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, since its text accumulates.
        CPrn prn;
        prn.WriteClipPolygon(c.points, c.clip);
        EXPECT_EQ(Lines(prn.Text()), c.expected) << c.points.size() << " points, clip " << c.clip;
    }
}

TEST(PostScriptWriter, ColourRowsGoOutRedGreenBlueFromTheTopWhateverTheRowOrder)
{
    // The pixels are set by x and y, not by stored row, so both row orders must print identical
    // text.
    for (const int32_t order : {imaging::perspective::TopLeft, imaging::perspective::BottomLeft}) {
        imaging::Bitmap image;
        ASSERT_EQ(imaging::CreateBitmap(image, 2, 2, 24, imaging::order::Bgr, order),
                  imaging::status::Success);
        image.SetPixelColor(0, 0, gdi::MakeColor(255, 0, 0));
        // Three different channel values show up a red and blue swap: the bitmap is created with
        // Bgr order, yet the row must read 0A0B0C.
        image.SetPixelColor(1, 0, gdi::MakeColor(0x0A, 0x0B, 0x0C));
        image.SetPixelColor(0, 1, gdi::MakeColor(0, 0, 255));
        image.SetPixelColor(1, 1, gdi::MakeColor(255, 255, 255));
        CPrn prn;
        prn.WriteHexRows24(image);
        EXPECT_EQ(Lines(prn.Text()), (std::vector<std::string>{"FF00000A0B0C", "0000FFFFFFFF"})) << order;
    }
}

TEST(PostScriptWriter, AnImageOfAnotherDepthBecomes24BitsForColourRows)
{
    imaging::Bitmap image;
    // The test relies on a new bitmap being zero-filled: the two pixels left alone come out as
    // 000000.
    ASSERT_EQ(imaging::CreateBitmap(image, 3, 1, 8), imaging::status::Success);
    image.Row(0)[1] = 255; // white in the grey palette
    CPrn prn;
    prn.WriteHexRows24(image);
    EXPECT_EQ(Lines(prn.Text()), (std::vector<std::string>{"000000FFFFFF000000"}));
    EXPECT_EQ(image.bitsPerPixel, 24) << "the caller keeps the converted image";
}

TEST(PostScriptWriter, GreyRowsAreLevelsOfThePaletteAndOnlyFor8Bits)
{
    // A palette whose greys run backwards: index 0 is white.
    std::vector<imaging::PaletteEntry> reversed(256);
    // Reversing the palette separates a pixel's index from its level, which an ordinary grey
    // palette would not. Index 0x0F has level 255 - 15 = 240 and prints F0; index 0x80 has level
    // 127 and prints 7F.
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<uint8_t>(255 - i);
        reversed[i] = {level, level, level, 0};
    }
    imaging::Bitmap grey;
    ASSERT_EQ(
        imaging::CreateBitmap(grey, 3, 2, 8, imaging::order::Bgr, imaging::perspective::TopLeft, &reversed),
        imaging::status::Success);
    grey.Row(0)[0] = 0;
    grey.Row(0)[1] = 0x0F;
    grey.Row(0)[2] = 255;
    // The other two pixels of this row stay at index 0, which is white here, hence the FFFF after
    // 7F.
    grey.Row(1)[0] = 0x80;
    CPrn prn;
    prn.WriteHexRows8(grey);
    EXPECT_EQ(Lines(prn.Text()), (std::vector<std::string>{"FFF000", "7FFFFF"}));

    imaging::Bitmap colour;
    ASSERT_EQ(imaging::CreateBitmap(colour, 3, 2, 24), imaging::status::Success);
    CPrn none;
    none.WriteHexRows8(colour);
    EXPECT_EQ(none.Text(), "");
}

TEST(PostScriptWriter, OneBitRowsHoldTheirBytesWithoutThePadding)
{
    imaging::Bitmap image;
    ASSERT_EQ(imaging::CreateBitmap(image, 10, 2, 1), imaging::status::Success);
    // Ten pixels need two bytes, and the row is padded to four. The padding check below means
    // nothing unless this holds.
    ASSERT_EQ(image.bytesPerLine, 4);
    image.Row(0)[0] = 0xA5;
    // Pixels 8 and 9 are the top two bits of this byte; the six bits below them belong to no pixel
    // but go out with it.
    image.Row(0)[1] = 0xC0;
    image.Row(0)[2] = 0xFF; // padding: never written
    CPrn prn;
    prn.WriteHexRows1(image);
    EXPECT_EQ(Lines(prn.Text()), (std::vector<std::string>{"A5C0", "0000"}));
}

TEST(PostScriptWriter, APictureFillStretchesThePictureOrTilesItAtItsOwnSize)
{
    imaging::Bitmap image;
    ASSERT_EQ(imaging::CreateBitmap(image, 2, 2, 24), imaging::status::Success);
    imaging::SetResolution(image, 100, 100);
    image.SetPixelColor(0, 0, gdi::MakeColor(255, 0, 0));
    image.SetPixelColor(1, 1, gdi::MakeColor(0, 0, 255));

    CPrn stretched;
    // The larger corner comes first, yet the output starts at the origin with positive scales:
    // 20000 by 10000 units become 144 by 72 points. The row string holds 2 pixels of 3 bytes, so
    // 6.
    stretched.WriteImageFill(20000, 10000, 0, 0, image, false);
    EXPECT_EQ(Lines(stretched.Text()),
              (std::vector<std::string>{"0.000000 0.000000 translate", "144.000000 72.000000 scale",
                                        "/picstr 6 string def 2 2 8 [2 0 0 2 neg 0 2] { currentfile picstr "
                                        "readhexstring pop } false 3 colorimage",
                                        "FF0000000000", "0000000000FF"}));

    // 500 by 300 units at 100 pixels per inch: 5 by 3 pixels of the repeated picture.
    CPrn tiled;
    tiled.WriteImageFill(1000, 0, 1500, 300, image, true);
    const auto lines = Lines(tiled.Text());
    // Three lines of setup and three pixel rows; stopping here on a mismatch protects the
    // subscripts below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "7.200000 0.000000 translate");
    EXPECT_EQ(lines[2].substr(0, 32), "/picstr 15 string def 5 3 8 [5 0");
    // Five pixels across a picture two wide repeat as red, black, red, black, red. The third row
    // wraps round to the picture's first.
    EXPECT_EQ(lines[3], "FF0000000000FF0000000000FF0000");
    EXPECT_EQ(lines[4], "0000000000FF0000000000FF000000");
    EXPECT_EQ(lines[5], lines[3]);

    CPrn empty;
    empty.WriteImageFill(0, 0, 0, 300, image, true);
    EXPECT_EQ(empty.Text(), "") << "no tiled picture, nothing at all";
}

class GradientStrokes : public ::testing::Test {
protected:
    std::vector<std::string> Fill(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // The writer is new for every call while the gradient persists, so a test can change one
        // setting and fill again. GoogleTest builds a new fixture per test, so settings don't leak
        // between tests.
        CPrn prn;
        prn.WriteGradientFill(left, top, right, bottom, &gradient);
        return Lines(prn.Text());
    }
    void TwoStops(gdi::Color from, gdi::Color to) { gradient.stops = {{0.0, from, 0}, {100.0, to, 0}}; }
    SGradient gradient;
};

TEST_F(GradientStrokes, OnlyTheLinearCircularAndRectangularModelsPaint)
{
    for (const int32_t model : {0, 1, 2, 3, 4, 5, 6}) {
        gradient.model = model;
        const bool paints = model == 0 || model == 1 || model == 4;
        EXPECT_EQ(Fill(0, 0, 10000, 10000).empty(), !paints) << "model " << model;
    }
    CPrn prn;
    prn.WriteGradientFill(0, 0, 10000, 10000, nullptr);
    EXPECT_EQ(prn.Text(), "");
}

TEST_F(GradientStrokes, LinearStrokesCrossTheBandOneRampColourEach)
{
    // The first and last pairs share their positions and are left out: the strokes run from
    // green to red only.
    gradient.model = 0;
    // The corners are given in reverse and must still yield a band from 0 to 72 points across and
    // 0 to 7.2 high.
    const auto lines = Fill(10000, 1000, 0, 0);
    std::vector<uint32_t> ramp;
    // Green to red, built with the gradient's own ramp function, so the expected stroke count
    // follows the ramp instead of a fixed number.
    SGradient::BuildColorRamp(0, 255, 0, 255, 0, 0, ramp, false);
    const int strokes = Count(lines, "s");
    EXPECT_EQ(strokes, static_cast<int>(ramp.size()));
    // One stroke takes five lines: width, colour, move, line and "s". Here 0.7272 points is 101
    // units and the first stroke is centred at 0.36 points, or 50 units, so it reaches just past
    // the band's edge.
    ASSERT_GE(lines.size(), 5u);
    // The strokes set their width with the prolog's own operator.
    EXPECT_EQ(lines[0], "0.727200 w");
    EXPECT_EQ(Count(lines, "0.727200 w"), strokes);
    EXPECT_EQ(lines[1], "0.000 1.000 0.000 setrgbcolor");
    EXPECT_EQ(lines[2], "0.360000 0.000000 m");
    EXPECT_EQ(lines[3], "0.360000 7.200000 l");
    EXPECT_EQ(lines[4], "s");
    std::vector<std::string> colours, expected;
    for (const std::string& line : lines)
        if (line.find("setrgbcolor") != std::string::npos)
            colours.push_back(line);
    for (const uint32_t colour : ramp) {
        // The expected line comes from the writer's own colour method, so both sides share the
        // same rounding and format.
        CPrn one;
        one.WriteRgbColor(colour, 0);
        expected.push_back(Lines(one.Text()).front());
    }
    EXPECT_EQ(colours, expected) << "one stroke per ramp colour, in order";
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("@w"), std::string::npos) << line;
}

TEST_F(GradientStrokes, TheCoarsestLevelPaintsEachBandWithOneStroke)
{
    // Two stops make a single band, so one stroke in total means one per band.
    TwoStops(gdi::MakeColor(0, 0, 0), gdi::MakeColor(255, 255, 255));
    gradient.level = gradient.levelLimit;
    for (const int32_t model : {0, 4}) {
        gradient.model = model;
        EXPECT_EQ(Count(Fill(0, 0, 10000, 10000), "s"), 1) << "model " << model;
    }
}

TEST_F(GradientStrokes, AnAngleTurnsTheStrokes)
{
    TwoStops(gdi::MakeColor(0, 0, 0), gdi::MakeColor(255, 255, 255));
    gradient.model = 0;
    gradient.angle = 90;
    const auto lines = Fill(0, 0, 10000, 10000);
    ASSERT_GE(lines.size(), 4u);
    const auto from = At(lines[2]), to = At(lines[3]);
    EXPECT_NEAR(from.second, to.second, 0.01) << "a quarter turn lays the strokes across";
    EXPECT_NEAR(std::abs(to.first - from.first), 72.0, 0.1);
}

TEST_F(GradientStrokes, RectangularStrokesAreClosedRectanglesShrinkingInward)
{
    TwoStops(gdi::MakeColor(0, 0, 0), gdi::MakeColor(255, 255, 255));
    gradient.model = 4;
    const auto lines = Fill(0, 0, 10000, 10000);
    // Width, colour, a move, four lines and "s" make eight lines for one rectangle, which puts the
    // fifth point at index 6.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 2), " m");
    EXPECT_EQ(At(lines[6]), At(lines[2])) << "the fifth point closes the rectangle";
    EXPECT_EQ(lines[7], "s");
    // Later rectangles lie inside the earlier ones.
    double lastLeft = -1.0;
    for (const std::string& line : lines)
        if (line.size() > 2 && line.substr(line.size() - 2) == " m") {
            // Comparing starting points is enough because they sit on the left side, which moves
            // right as the rectangles shrink. The initial -1 lets the first one start at zero.
            const double left = At(line).first;
            EXPECT_GT(left, lastLeft);
            lastLeft = left;
        }
}

TEST_F(GradientStrokes, CircularStrokesAreRingsFromTheOuterCircleInward)
{
    TwoStops(gdi::MakeColor(0, 0, 0), gdi::MakeColor(255, 255, 255));
    gradient.model = 1;
    const auto lines = Fill(0, 0, 10000, 10000);
    const int rings = Count(lines, "closepath");
    EXPECT_GT(rings, 1);
    EXPECT_EQ(Count(lines, "s"), rings);
    EXPECT_EQ(Count(lines, "clip"), 0) << "rings are strokes, never clips";
    // The first ring passes through the rectangle's corners: it starts half a diagonal right
    // of the centre.
    const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.size() > 2 && l.substr(l.size() - 2) == " m";
    });
    ASSERT_NE(start, lines.end());
    // For a square of side 10000, half the diagonal is 5000 times the square root of 2, about 7071
    // units. The ring therefore starts near x = 12071 * 0.0072 = 86.9 points, level with the
    // centre at y = 36.
    EXPECT_NEAR(At(*start).first, (5000 + 7071) * CPrn::PointsPerUnit, 0.1);
    EXPECT_NEAR(At(*start).second, 5000 * CPrn::PointsPerUnit, 0.1);
}

} // namespace
