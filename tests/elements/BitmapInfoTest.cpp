// The picture element's information lines, resampled copies, thumbnails and silhouettes.

#include "BitmapSample.h"
#include "elements/RecordCodes.h"

#include "geometry/Units.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

using plat::gdi::MakeColor;
namespace imaging = plat::imaging;

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(BitmapInfo, DescriptionLinesGiveThePictureAndItsScale)
{
    const ScopedGeometrySettings unit;
    auto element = bitmapsample::Make();
    struct Case {
        double scale;
        int32_t unit, displayUnit;
        std::string line; // empty: no scale line
    };
    const Case cases[] = {{24.0, 1, 1, "Gaugelet associée> Echelle 1:2.00 '"},
                          {10.0, 2, 0, "Gaugelet associée> Echelle 1:10.00 cm"},
                          {2.0, 0, 1, "Gaugelet associée> Echelle 1:2.00 \""},
                          {0.0, 1, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        element->m_imageData->measureScale = c.scale;
        element->m_imageData->measureUnit = c.unit;
        EditGeometrySettings().MeasureUnit = c.displayUnit;
        std::vector<std::string> lines;
        element->GetDescription(nullptr, lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Image :");
        EXPECT_TRUE(HasLine(lines, "C:\\Images\\plan.bmp"));
        EXPECT_TRUE(HasLine(lines, "Résolution de l'image -> X:  100  Y: 100 Dpi"));
        EXPECT_TRUE(HasLine(lines, "Dimension en pixels --  X: 13 Y: 7"));
        EXPECT_TRUE(HasLine(lines, "Nb. de bits par pixel : 8"));
        EXPECT_TRUE(HasLine(lines, "Angle de rotation  : 30"));
        EXPECT_TRUE(HasLine(lines, "Angle italique : 5"));
        EXPECT_FALSE(HasLine(lines, "Fichier de commentaires : "));
        if (c.line.empty())
            EXPECT_EQ(lines.back(), "");
        else
            EXPECT_EQ(lines.back(), c.line);
    }
    element->m_imageData->commentPath = "/media/voice.wav";
    std::vector<std::string> lines;
    element->GetDescription(nullptr, lines);
    const auto at = std::find(lines.begin(), lines.end(), "Fichier de commentaires : ");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "/media/voice.wav");
}

TEST(BitmapInfo, ResampledCopiesKeepTheSourcesCorner)
{
    EBitmap source(1000, 2000, 11000, 7000);
    ASSERT_EQ(imaging::CreateBitmap(source.m_imageData->bitmap, 100, 50, 24), imaging::status::Success);
    source.SetPlacementRect({1000, 2000, 11000, 7000});
    const auto reduced = source.CreateReducedCopy(3.0);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(imaging::GetSize(reduced->m_imageData->bitmap), (plat::Size{33, 16}));
    EXPECT_EQ(reduced->m_imageData->imagePixelSize, (ISize{33, 16}));
    EXPECT_EQ(reduced->m_bounds.left, 1000);
    EXPECT_EQ(reduced->m_bounds.top, 2000);
    const auto scaled = source.CreateScaledCopy(2.0);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(imaging::GetSize(scaled->m_imageData->bitmap), (plat::Size{200, 100}));
    EXPECT_EQ(imaging::GetSize(source.m_imageData->bitmap), (plat::Size{100, 50}));
    // The kit refuses sizes it cannot make: no copy, the source untouched.
    EXPECT_FALSE(source.CreateReducedCopy(1000.0));
    EXPECT_FALSE(source.CreateScaledCopy(-1.0));
    EXPECT_EQ(imaging::GetSize(source.m_imageData->bitmap), (plat::Size{100, 50}));
}

TEST(BitmapInfo, CountsAsOneBitmap)
{
    EBitmap element;
    int32_t counters[7] = {};
    element.CountSegments(counters[0], counters[1], counters[2], counters[3], counters[4], counters[5],
                          counters[6]);
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 7), (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0}));
}

TEST(BitmapInfo, ThumbnailDrawsOnlyWhenTheWindowMeetsTheElement)
{
    EBitmap element(0, 0, 10000, 10000);
    ASSERT_EQ(imaging::CreateBitmap(element.m_imageData->bitmap, 4, 4, 24), imaging::status::Success);
    imaging::FillBitmap(element.m_imageData->bitmap, MakeColor(255, 0, 0));
    element.SetPlacementRect({0, 0, 10000, 10000});
    imaging::Bitmap target;
    ASSERT_EQ(imaging::CreateBitmap(target, 20, 20, 24), imaging::status::Success);
    imaging::FillBitmap(target, MakeColor(255, 255, 255));
    EXPECT_FALSE(element.DrawThumbnail(1, target, nullptr, {20000, 20000, 30000, 30000}, 0, 0, 1, 0));
    EXPECT_EQ(target.GetPixelColor(10, 10), MakeColor(255, 255, 255));
    EXPECT_TRUE(element.DrawThumbnail(1, target, nullptr, {0, 0, 20000, 20000}, 0, 0, 1, 0));
    // The element takes the lower left quarter of the window (y up in the document).
    EXPECT_EQ(target.GetPixelColor(4, 15), MakeColor(255, 0, 0));
    EXPECT_EQ(target.GetPixelColor(15, 4), MakeColor(255, 255, 255));
}

TEST(BitmapInfo, SilhouetteFillsTheElementsShape)
{
    EBitmap element(0, 0, 10000, 10000);
    ASSERT_EQ(imaging::CreateBitmap(element.m_imageData->bitmap, 4, 4, 24), imaging::status::Success);
    element.SetPlacementRect({0, 0, 10000, 10000});
    imaging::Bitmap target;
    const plat::gdi::Color blue = MakeColor(0, 0, 255);
    ASSERT_TRUE(element.RenderToBitmap(target, blue, {0, 0, 20, 20}, {0, 0, 20, 20}, 2, 2, 0, nullptr));
    EXPECT_EQ(imaging::GetSize(target), (plat::Size{20, 20}));
    EXPECT_EQ(target.GetPixelColor(10, 10), blue);
    EXPECT_EQ(target.GetPixelColor(0, 0), MakeColor(0, 0, 0));
}

// A record may put the picture's centre and its placement at opposite ends of the coordinate
// range: centring the placement on the centre holds it to the range instead of wrapping round.
TEST(BitmapInfo, CentringAFarPlacementStaysInTheCoordinateRange)
{
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    EBitmap element(0, 0, 10000, 10000);
    element.m_cornersFlag = 1;
    element.m_centre = {high - 10, high - 10};
    element.m_placementRect = {low + 10, low + 10, low + 1010, low + 1010};
    element.ScaleAbout(0, 0, 1.0, 1);
    const IRect placed = element.m_placementRect;
    EXPECT_EQ(placed.right, high);
    EXPECT_EQ(placed.bottom, high);
    EXPECT_LE(placed.left, placed.right);
    EXPECT_LE(placed.top, placed.bottom);
    EXPECT_GT(placed.left, 0);
}
