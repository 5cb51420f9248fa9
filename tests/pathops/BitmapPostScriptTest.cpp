// The picture in the EPS export: its clip, its placement on the element's rectangle and its
// pixel rows by depth; nothing in Illustrator paths.

#include "elements/PathFixtures.h"

#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "io/CPrn.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

const std::string DataSource = "[%d 0 0 %d neg 0 %d] { currentfile picstr readhexstring pop } ";

// A picture of the depth, placed over (0, 0) to (20000, 10000).
std::unique_ptr<EBitmap> Picture(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    auto element = std::make_unique<EBitmap>();
    imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, bitsPerPixel), imaging::status::Success);
    element->m_imageData->imagePixelSize = {width, height};
    element->SetPlacementRect({0, 0, 20000, 10000});
    return element;
}

std::vector<std::string> Eps(EBitmap& element)
{
    CPrn prn;
    element.WritePostScriptPaint(&prn, 1);
    return Lines(prn.Text());
}

int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void GiveRegion(EBitmap& element, const std::vector<PointList>& polygons)
{
    auto group = std::make_unique<EPicture>();
    for (const PointList& points : polygons) {
        auto path = MakePolyline(points, true);
        path->Recalc(1);
        group->AddChildCopy(*path, nullptr);
    }
    group->Recalc(1);
    element.m_regionGroup = group.release();
    element.m_regionFlag = 1;
}

TEST(BitmapPostScript, AColourPictureIsOneSavedBlockOfColourRows)
{
    auto element = Picture(2, 1, 24);
    element->m_imageData->bitmap.SetPixelColor(0, 0, MakeColor(255, 0, 0));
    element->m_imageData->bitmap.SetPixelColor(1, 0, MakeColor(0, 0x80, 0xFF));
    EXPECT_EQ(Eps(*element), (std::vector<std::string>{
                                 "gs",
                                 "0.000000 0.000000 translate",
                                 "144.000000 72.000000 scale",
                                 "/picstr 6 string def 2 1 8 [2 0 0 1 neg 0 1] { currentfile picstr "
                                 "readhexstring pop } false 3 colorimage",
                                 "FF00000080FF",
                                 "gr",
                             }));
}

TEST(BitmapPostScript, EachDepthGetsItsImageOperatorAndKeepsWhatItBecame)
{
    struct Case {
        int32_t bitsPerPixel;
        bool grey;
        std::string header; // after the picstr size, for a picture 5 pixels wide and 2 high
        int32_t rowDigits;
        int32_t depthAfter;
    };
    const Case cases[] = {
        {1, true, "/picstr 5 string def 5 2 8 ", 10, 8},    // a 1-bit picture goes out grey
        {8, true, "/picstr 5 string def 5 2 8 ", 10, 8},    // grey levels
        {8, false, "/picstr 15 string def 5 2 8 ", 30, 24}, // a palette of colours
        {4, false, "/picstr 15 string def 5 2 8 ", 30, 24},
        {32, false, "/picstr 15 string def 5 2 8 ", 30, 24},
    };
    for (const Case& c : cases) {
        auto element = Picture(5, 2, c.bitsPerPixel);
        imaging::Bitmap& bitmap = element->m_imageData->bitmap;
        if (!c.grey && c.bitsPerPixel <= 8) {
            // One palette entry of colour, used by the first pixel of the second row.
            bitmap.palette[1] = {10, 10, 200, 0};
            bitmap.Row(1)[0] = c.bitsPerPixel == 8 ? 0x01 : 0x10;
        } else if (!c.grey) {
            bitmap.SetPixelColor(1, 1, MakeColor(200, 10, 10));
        }
        const auto lines = Eps(*element);
        ASSERT_EQ(lines.size(), 7u) << c.bitsPerPixel;
        const std::string matrix = "[5 0 0 2 neg 0 2] { currentfile picstr readhexstring pop } ";
        EXPECT_EQ(lines[3], c.header + matrix + (c.grey ? "image" : "false 3 colorimage")) << c.bitsPerPixel;
        EXPECT_EQ(static_cast<int32_t>(lines[4].size()), c.rowDigits) << c.bitsPerPixel;
        EXPECT_EQ(static_cast<int32_t>(lines[5].size()), c.rowDigits) << c.bitsPerPixel;
        EXPECT_EQ(bitmap.bitsPerPixel, c.depthAfter) << c.bitsPerPixel;
    }
}

// PostScript images are opaque: a picture with opacities goes out laid on white (transparent,
// half-opaque red, opaque blue) and keeps its opacities.
TEST(BitmapPostScript, APictureWithOpacitiesGoesOutOnWhiteAndKeepsThem)
{
    auto element = Picture(3, 1, 32);
    imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    bitmap.colorOrder = imaging::order::Bgra;
    const uint8_t pixels[12] = {0, 0, 0, 0, 0, 0, 255, 128, 255, 0, 0, 255};
    std::copy(std::begin(pixels), std::end(pixels), bitmap.Row(0));
    const auto lines = Eps(*element);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[3].find("false 3 colorimage"), std::string::npos);
    EXPECT_EQ(lines[4], "FFFFFFFF7F7F0000FF");
    EXPECT_TRUE(imaging::HasAlpha(bitmap));
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), bitmap.Row(0)));
}

TEST(BitmapPostScript, AGreyPictureOfMoreThan8BitsGetsRowsForItsHeader)
{
    // Equal channels at 24 bits are grey, but only 8-bit rows can follow a grey header: the
    // picture goes out in colour rather than leave its header without data.
    auto element = Picture(3, 1, 24);
    imaging::FillBitmap(element->m_imageData->bitmap, MakeColor(90, 90, 90));
    const auto lines = Eps(*element);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[3].find("false 3 colorimage"), std::string::npos);
    EXPECT_EQ(lines[4], "5A5A5A5A5A5A5A5A5A");
}

TEST(BitmapPostScript, ClipsToTheCornersAndTheRegion)
{
    auto element = Picture(1, 1, 24);
    auto plain = Eps(*element);
    EXPECT_EQ(Count(plain, "n"), 0);
    EXPECT_EQ(Count(plain, "closepath"), 0);

    GiveRegion(
        *element,
        {{{0, 0}, {100, 0}, {100, 100}}, {{200, 0}, {300, 0}, {300, 100}}, {{400, 0}, {500, 0}, {500, 100}}});
    auto region = Eps(*element);
    EXPECT_EQ(Count(region, "n"), 1);
    EXPECT_EQ(Count(region, "closepath"), 3);
    EXPECT_EQ(Count(region, "clip"), 1);
    const auto clip = std::find(region.begin(), region.end(), "clip");
    ASSERT_NE(clip, region.end());
    EXPECT_EQ(*(clip - 1), "closepath");
    EXPECT_EQ(*(clip - 2), "3.600000 0.720000 l") << "the clip comes with the last polygon";

    element->m_cornersFlag = 1;
    element->m_corners[0] = {0, 0};
    element->m_corners[1] = {10000, 0};
    element->m_corners[2] = {0, 10000};
    element->m_corners[3] = {10000, 10000};
    auto both = Eps(*element);
    ASSERT_GE(both.size(), 9u);
    EXPECT_EQ(
        std::vector<std::string>(both.begin() + 1, both.begin() + 9),
        (std::vector<std::string>{"n", "0.000000 0.000000 m", "72.000000 0.000000 l", "72.000000 72.000000 l",
                                  "0.000000 72.000000 l", "0.000000 0.000000 l", "closepath", "clip"}));
    // The region starts a path of its own: joined to the corners' outline it would clip to
    // the corners alone.
    EXPECT_EQ(both[9], "n");
    EXPECT_EQ(Count(both, "clip"), 2);
}

TEST(BitmapPostScript, IllustratorPathsHoldNoPicture)
{
    auto element = Picture(2, 2, 24);
    CPrn prn;
    element->WritePostScriptPath(&prn, 0);
    EXPECT_EQ(prn.Text(), "");
}

} // namespace
