// A whole picture traced into one path per region of one colour: the black-and-white and the
// colour roads, the background left out, where the paths land, and a stopped run.

#include "TracingFixtures.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace {

using plat::gdi::Color;
using plat::gdi::MakeColor;
using tracing_test::Ring;
using tracing_test::Square;
using tracing_test::TracingTest;
using tracing_test::Yellow;

class ColourVectorizing : public TracingTest {
protected:
    int32_t Vectorize(EBitmap* picture, bool select = false)
    {
        return tool().VectorizeColorImage(select, &view, picture, nullptr, false);
    }
    std::vector<EPath*> Traced()
    {
        std::vector<EPath*> traced;
        for (EPath* path : Paths())
            traced.push_back(path);
        return traced;
    }
};

TEST_F(ColourVectorizing, ABlackOOnWhiteGivesItsOutlineAndItsHoleTurningTheOtherWay)
{
    EBitmap* picture = AddPicture(40, 40, 1, Ring(20, 20, 7, 14));
    const std::vector<uint8_t> before = picture->m_imageData->bitmap.data;
    EXPECT_EQ(Vectorize(picture), 2);

    std::vector<EPath*> paths = Traced();
    ASSERT_EQ(paths.size(), 2u);
    std::sort(paths.begin(), paths.end(), [](EPath* a, EPath* b) {
        return a->GetBoundRect(false).Width() > b->GetBoundRect(false).Width();
    });
    EPath& outline = *paths[0];
    EPath& hole = *paths[1];
    EXPECT_EQ(outline.GetBrushColor(), Black);
    EXPECT_EQ(hole.GetBrushColor(), White);
    for (EPath* path : paths) {
        EXPECT_EQ(path->m_closed, 1);
        EXPECT_EQ(path->GetPenColor(), Black);
    }
    EXPECT_NE(outline.IsClockwise(), hole.IsClockwise());
    // 29 and 13 pixels across, smoothed, one picture width (4000) to the right of the picture.
    EXPECT_NEAR(outline.GetBoundRect(false).Width(), 2900, 450);
    EXPECT_NEAR(hole.GetBoundRect(false).Width(), 1300, 300);
    EXPECT_NEAR(outline.GetBoundRect(false).left, 1000 + 4000 + 600, 250);
    // The picture itself is left as it was.
    EXPECT_EQ(picture->m_imageData->bitmap.data, before);
}

TEST_F(ColourVectorizing, FlatColoursGiveFilledShapesWithoutOutlineTheBackgroundExcepted)
{
    const struct {
        const char* name;
        Color background;
        std::multiset<Color> fills;
    } cases[] = {
        {"white background", White, {Red, Blue}},
        // The first colour met must start a region even when it is yellow.
        {"yellow background", Yellow, {Red, Blue}},
        // Pixels already of the marker colour are taken as traced.
        {"marker pixels", White, {Blue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(40, 30, 24, [&](int32_t x, int32_t y) {
            if (y >= 8 && y <= 20 && x >= 5 && x <= 15)
                return Red;
            if (y >= 8 && y <= 20 && x >= 22 && x <= 34)
                return Blue;
            return c.background;
        });
        if (c.fills.size() == 1)
            for (int32_t y = 8; y <= 20; ++y)
                for (int32_t x = 5; x <= 15; ++x)
                    picture->m_imageData->bitmap.SetPixelColor(x, y, c.background);
        Vectorize(picture);
        std::multiset<Color> fills;
        for (EPath* path : Traced()) {
            fills.insert(path->GetBrushColor());
            EXPECT_EQ(path->GetPenStyle(), plat::gdi::pen::Null);
            EXPECT_EQ(path->GetBrushStyle(), plat::gdi::brush::Solid);
        }
        EXPECT_EQ(fills, c.fills);
    }
}

// A picture that shows through, its background and the counter of its red shape transparent
// (their stored colour black): traced as the page shows it, on white: the background left out,
// the counter a white shape, nothing black.
TEST_F(ColourVectorizing, TransparentPixelsAreTracedAsThePageShowsThem)
{
    const auto red = [](int32_t x, int32_t y) { return y >= 8 && y <= 20 && x >= 5 && x <= 15; };
    const auto blue = [](int32_t x, int32_t y) { return y >= 8 && y <= 20 && x >= 22 && x <= 34; };
    const auto counter = [](int32_t x, int32_t y) { return y >= 12 && y <= 16 && x >= 8 && x <= 12; };
    EBitmap* picture = AddPicture(40, 30, 32, [&](int32_t x, int32_t y) {
        return red(x, y) && !counter(x, y) ? Red : blue(x, y) ? Blue : Black;
    });
    plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
    image.colorOrder = plat::imaging::order::Bgra;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            image.Row(y)[4 * x + 3] = (red(x, y) && !counter(x, y)) || blue(x, y) ? 255 : 0;
    Vectorize(picture);
    std::multiset<Color> fills;
    for (EPath* path : Traced())
        fills.insert(path->GetBrushColor());
    EXPECT_EQ(fills, (std::multiset<Color>{Red, White, Blue}));
}

TEST_F(ColourVectorizing, TheLastColumnsOfABlackAndWhitePictureAreScanned)
{
    // A bar in the last two columns only: the last byte of each row holds it.
    EBitmap* picture = AddPicture(40, 30, 1, Square(38, 6, 39, 24, Black, White));
    EXPECT_EQ(Vectorize(picture), 1);
    ASSERT_EQ(Traced().size(), 1u);
    EXPECT_EQ(Traced()[0]->GetBrushColor(), Black);
}

TEST_F(ColourVectorizing, AOneBitPictureIsTracedInTheColoursOfItsSixteenColourCopy)
{
    // A ring in palette entry 0 on a background in entry 1.
    const struct {
        const char* name;
        plat::imaging::PaletteEntry ink, ground;
        std::multiset<Color> fills;
    } cases[] = {
        {"near colours become the standard ones",
         {10, 10, 150, 0},
         {250, 250, 250, 0},
         {MakeColor(128, 0, 0), White}},
        // The ground becomes the yellow of traced regions: the ring is the first region met.
        {"a yellowish ground counts as traced", {140, 0, 0, 0}, {0, 240, 240, 0}, {}},
        // Both entries become black: one region, the background.
        {"two entries of one standard colour are one region", {10, 10, 10, 0}, {20, 20, 20, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(40, 40, 1, Ring(20, 20, 7, 14));
        picture->m_imageData->bitmap.palette = {c.ink, c.ground};
        Vectorize(picture);
        std::multiset<Color> fills;
        for (EPath* path : Traced())
            fills.insert(path->GetBrushColor());
        EXPECT_EQ(fills, c.fills);
    }
}

TEST_F(ColourVectorizing, PathsAreSelectedWhenAskedAndLieOverThePictureWithThePlacementSet)
{
    ToolOptions.vectorOn = 1;
    EBitmap* picture = AddPicture(30, 30, 24, Square(10, 10, 19, 19, Red, White));
    picture->Select(false);
    const int32_t levels = doc.docUndoLevel;
    Vectorize(picture, true);
    const std::vector<EPath*> paths = Traced();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0]->IsSelected());
    EXPECT_NEAR(paths[0]->GetBoundRect(false).left, 2000, 150);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
}

TEST_F(ColourVectorizing, AStoppedRunAddsNothingAndAnEarlierEscapeDoesNotStopTheNext)
{
    EBitmap* picture = AddPicture(30, 30, 1, Ring(15, 15, 4, 10));
    const int32_t levels = doc.docUndoLevel;
    // Esc arrives while the run is going: the first events the progress window handles.
    QTimer::singleShot(0, [] { tool().cancelFlag = 1; });
    EXPECT_EQ(Vectorize(picture), 0);
    EXPECT_TRUE(Traced().empty());
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_EQ(tool().cancelFlag, 0);

    tool().cancelFlag = 1;
    EXPECT_EQ(Vectorize(picture), 2);
}

// The regions of a black-and-white picture as the scan must find them, counted here by a fill
// of the pixels: the black ones joined at their sides and corners, the white ones at their
// sides, the frame (the first row and column) left out; the first region, the background, not
// counted. Black first, then white.
std::pair<int32_t, int32_t> CountRegions(const std::vector<uint8_t>& black, int32_t width, int32_t height)
{
    std::vector<uint8_t> seen(black.size(), 0);
    int32_t counts[2] = {0, 0};
    bool first = true;
    for (int32_t start = 0; start < static_cast<int32_t>(black.size()); ++start) {
        if (seen[start] || start % width == 0 || start / width == 0)
            continue;
        const uint8_t value = black[start];
        std::vector<int32_t> stack{start};
        seen[start] = 1;
        while (!stack.empty()) {
            const int32_t i = stack.back(), x = i % width, y = i / width;
            stack.pop_back();
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx, ny = y + dy, n = ny * width + nx;
                    if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && !value) || nx < 1 || ny < 1 ||
                        nx >= width || ny >= height || seen[n] || black[n] != value)
                        continue;
                    seen[n] = 1;
                    stack.push_back(n);
                }
        }
        if (!first)
            ++counts[value ? 0 : 1];
        first = false;
    }
    return {counts[0], counts[1]};
}

// Blocks of 5 x 5 pixels, black or white at random: regions inside others, beside others,
// along the picture's edges, and black blocks meeting at a corner only. Each region comes back
// as one path, none twice.
TEST_F(ColourVectorizing, EveryRegionOfABlackAndWhitePictureIsTracedOnce)
{
    constexpr int32_t Width = 62, Height = 47, Block = 5;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        std::mt19937 random(seed);
        std::bernoulli_distribution ink(seed % 2 ? 0.4 : 0.55);
        std::vector<uint8_t> blocks((Width / Block + 1) * (Height / Block + 1));
        for (uint8_t& block : blocks)
            block = ink(random) ? 1 : 0;
        std::vector<uint8_t> black(static_cast<std::size_t>(Width) * Height);
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
                black[static_cast<std::size_t>(y) * Width + x] =
                    blocks[static_cast<std::size_t>(y / Block) * (Width / Block + 1) + x / Block];
        EBitmap* picture = AddPicture(Width, Height, 1, [&](int32_t x, int32_t y) {
            return black[static_cast<std::size_t>(y) * Width + x] ? Black : White;
        });
        Vectorize(picture);
        int32_t traced[2] = {0, 0};
        for (EPath* path : Traced())
            ++traced[path->GetBrushColor() == Black ? 0 : 1];
        const auto [blackRegions, whiteRegions] = CountRegions(black, Width, Height);
        EXPECT_EQ(traced[0], blackRegions);
        EXPECT_EQ(traced[1], whiteRegions);
    }
}

// Every path of a run in order: fill colour, segment and point counts, and a weighted sum of
// the points, so that any moved point shows.
std::string Signature(const std::vector<EPath*>& paths)
{
    std::string out;
    for (EPath* path : paths) {
        int64_t sum = 0, i = 0;
        for (const IPoint& p : path->m_points)
            sum += ++i * (3 * static_cast<int64_t>(p.x) + 7 * p.y);
        out += std::to_string(path->GetBrushColor()) + ":" + std::to_string(path->m_kinds.size()) + ":" +
               std::to_string(path->m_points.size()) + ":" + std::to_string(sum) + " ";
    }
    return out;
}

// Shapes that exercise the region scan: a ring with a hole, two squares of one colour touching
// only at a corner, a one-pixel line, a region reaching the picture's edge, a checker board
// whose squares meet at their corners.
Color Mixed(int32_t x, int32_t y)
{
    const int32_t dx = x - 16, dy = y - 16;
    const int32_t d2 = dx * dx + dy * dy;
    if (d2 >= 36 && d2 <= 144)
        return Red;
    if ((x >= 34 && x <= 41 && y >= 4 && y <= 11) || (x >= 42 && x <= 49 && y >= 12 && y <= 19))
        return Blue;
    if (y == 36 && x >= 4 && x <= 50)
        return Black;
    if (x >= 54 && y >= 24 && y <= 44)
        return Yellow;
    if (x >= 30 && x <= 53 && y >= 22 && y <= 33 && (x / 6 + y / 6) % 2 == 0)
        return Black;
    return White;
}

TEST_F(ColourVectorizing, TheRegionsOfAPictureComeOutPointForPointTheSame)
{
    const struct {
        const char* name;
        int32_t bits;
        const char* expected;
    } cases[] = {
        // The outlines run on the pixel edges; in colour the checker board's squares, which
        // touch only at their corners, are regions of their own.
        {"colour", 24,
         "255:46:48:63820400 16711680:5:5:1007800 16777215:20:22:13532106 16711680:5:5:959800 0:5:5:827200 "
         "0:5:5:881200 0:5:5:813600 16777215:5:5:852600 0:5:5:879600 65535:5:5:854100 0:7:7:1364826 "
         "0:7:7:1465626 0:5:5:629600 "},
        // In black and white the ink's squares touching at a corner are one region, and the
        // paper's squares between them holes of it.
        {"black and white", 1,
         "0:46:48:63820400 0:9:9:2945000 16777215:20:22:13532106 0:28:34:27718874 16777215:5:5:852600 "
         "0:5:5:629600 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(60, 48, c.bits, [&](int32_t x, int32_t y) {
            const Color colour = Mixed(x, y);
            return c.bits == 1 && colour != White ? Black : colour;
        });
        Vectorize(picture);
        EXPECT_EQ(Signature(Traced()), c.expected);
    }
}

} // namespace
