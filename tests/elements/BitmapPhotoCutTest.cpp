// The Photo Cut comb of the bitmap element on small grey pictures.

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace imaging = plat::imaging;

namespace {

// An 8-bit grey picture of one level, placed at its resolution from (1000, 2000).
std::unique_ptr<EBitmap> MakeGrey(int32_t width, int32_t height, int32_t xResolution, int32_t yResolution,
                                  uint8_t level)
{
    auto element = std::make_unique<EBitmap>(1000, 2000, 1000 + width * 10000 / xResolution,
                                             2000 + height * 10000 / yResolution);
    imaging::Bitmap& image = element->m_imageData->bitmap;
    EXPECT_EQ(imaging::CreateBitmap(image, width, height, 8), imaging::status::Success);
    imaging::FillBitmap(image, plat::gdi::MakeColor(level, level, level));
    imaging::SetResolution(image, xResolution, yResolution);
    return element;
}

int32_t MaxX(const EPath& path)
{
    return std::max_element(path.m_points.begin(), path.m_points.end(),
                            [](IPoint a, IPoint b) { return a.x < b.x; })
        ->x;
}

} // namespace

// Each band ends on the far side in one point of its own; lines thinner than 5 pixels are
// merged until they are not.
TEST(BitmapPhotoCut, LineCountFollowsThePictureHeight)
{
    struct Case {
        int32_t height, lines, bands;
    };
    const Case cases[] = {{200, 60, 40}, {200, 20, 20}, {12, 60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " pixels, " << c.lines << " lines");
        auto element = MakeGrey(30, c.height, 100, 100, 128);
        EPath path;
        ASSERT_TRUE(element->MakePhotoCutLines(&path, c.lines, 0.01, 0.01, -0.5));
        const int32_t right = MaxX(path);
        EXPECT_EQ(std::count_if(path.m_points.begin(), path.m_points.end(),
                                [right](IPoint p) { return p.x == right; }),
                  c.bands);
        EXPECT_EQ(path.m_points.front(), path.m_points.back());
        EXPECT_EQ(path.m_kinds.front(), PathMoveTo);
        EXPECT_TRUE(element->TracedPoints().empty());
    }
}

TEST(BitmapPhotoCut, PictureLowerThanALineGivesNothing)
{
    auto element = MakeGrey(30, 4, 100, 100, 128);
    EPath path;
    EXPECT_FALSE(element->MakePhotoCutLines(&path, 60, 0.01, 0.01, -0.5));
    EXPECT_TRUE(path.m_points.empty());
}

// The connecting edge lies half an inch beside the picture, on the left for a negative offset.
TEST(BitmapPhotoCut, ConnectingEdgeSide)
{
    for (const double offSide : {-0.5, 0.5}) {
        SCOPED_TRACE(offSide);
        auto element = MakeGrey(40, 60, 100, 100, 200);
        const IRect picture = element->GetBoundRect(false);
        EPath path;
        ASSERT_TRUE(element->MakePhotoCutLines(&path, 60, 0.01, 0.01, offSide));
        const IRect made = path.GetBoundRect(false);
        if (offSide < 0) {
            EXPECT_EQ(made.left, picture.left - 5000);
        } else {
            EXPECT_EQ(made.left, picture.left);
            EXPECT_NEAR(made.right, picture.right + 5000, 1);
        }
        EXPECT_EQ(made.top, picture.top);
    }
}

// The band edges stand at the margins where the picture is black and a quarter line further
// out where it is white; the margins are heights, so they follow the vertical resolution.
TEST(BitmapPhotoCut, BandEdgesFollowBrightnessAndVerticalMargins)
{
    struct Case {
        uint8_t level;
        int32_t upperRow, lowerRow;
    };
    // 100 pixels in 10 lines: pitch 10, first centre at row 5; margins 0.01 inch at 200 dpi
    // are 2 rows; white adds trunc(10 / 4) = 2 rows.
    const Case cases[] = {{0, 3, 7}, {255, 1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        auto element = MakeGrey(20, 100, 100, 200, c.level);
        EPath path;
        ASSERT_TRUE(element->MakePhotoCutLines(&path, 10, 0.01, 0.01, -0.5));
        const int32_t rowHeight = (element->m_placementRect.bottom - element->m_placementRect.top) / 100;
        ASSERT_EQ(rowHeight, 50);
        // Point 1 is the top of the first line, point 2 the first point of its upper edge.
        const IPoint lineTop = path.m_points[1];
        EXPECT_EQ(lineTop.y - path.m_points[2].y, c.upperRow * rowHeight);
        // The lower edge's run follows the far-side point of the first band.
        const int32_t right = MaxX(path);
        const auto far = std::find_if(path.m_points.begin(), path.m_points.end(),
                                      [right](IPoint p) { return p.x == right; });
        ASSERT_NE(far + 1, path.m_points.end());
        EXPECT_EQ(lineTop.y - (far + 1)->y, c.lowerRow * rowHeight);
    }
}

TEST(BitmapPhotoCut, OnlyBlackAndWhiteOrGreyPictures)
{
    struct Case {
        int32_t bits;
        bool colourDot;
        bool made;
    };
    const Case cases[] = {{1, false, true}, {8, false, true}, {24, false, true}, {24, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits" << (c.colourDot ? " with a red dot" : ""));
        auto element = MakeGrey(20, 40, 100, 100, 255);
        imaging::Bitmap& image = element->m_imageData->bitmap;
        ASSERT_EQ(imaging::ConvertDepth(image, c.bits, imaging::order::Bgr, nullptr, false),
                  imaging::status::Success);
        if (c.colourDot)
            image.SetPixelColor(3, 3, 0x0000FF);
        EPath path;
        EXPECT_EQ(element->MakePhotoCutLines(&path, 60, 0.01, 0.01, -0.5), c.made);
        EXPECT_EQ(path.m_points.empty(), !c.made);
        // A picture that was used now holds 24 bits a pixel; a refused one is left alone.
        EXPECT_EQ(image.bitsPerPixel, 24);
    }
}

TEST(BitmapPhotoCut, ColumnBrightnessAveragesAboveOrBelow)
{
    imaging::Bitmap image;
    ASSERT_EQ(imaging::CreateBitmap(image, 2, 5, 24), imaging::status::Success);
    for (int32_t y = 0; y < 5; ++y)
        image.SetPixelColor(0, y, plat::gdi::MakeColor(static_cast<uint8_t>(51 * y), 0, 0));
    struct Case {
        int32_t column, row, count;
        double expected;
    };
    const Case cases[] = {
        {0, 2, -2, 0.1}, // rows 1 and 0
        {0, 2, 2, 0.7},  // rows 3 and 4
        {0, 2, 0, 0.0},
        {1, 2, 2, 0.0}, // a black column
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EBitmap::ColumnBrightness(image, c.column, c.row, c.count), c.expected, 1e-9)
            << c.column << " " << c.row << " " << c.count;
}
