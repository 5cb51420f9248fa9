/*
 * Draws logos, their labels and a notice into recording, raster, bitmap and printer contexts, and
 * judges the result by recorded text calls, by pixels or by the text of a PDF. The LogoPictures
 * tests share a group of two logos, which SetUp builds again for each test. Rendering scales a
 * logo into a rectangle and must leave its bounds as they were; the preview is the exception and
 * resizes the logo itself.
 */
#include "LogoTestSupport.h"

#include "elements/ECircle.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/RecordingDC.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using plat::gdi::RecordingDC;

namespace {

// A recorded call reads x,y,"text", so comparing these strings checks position, text and the order
// of the calls together.
std::vector<std::string> TextOuts(const RecordingDC& dc)
{
    std::vector<std::string> texts;
    for (const auto& call : dc.CallsNamed("TextOut"))
        texts.push_back(call.arguments);
    return texts;
}

std::vector<uint32_t> Pixels(plat::gdi::DC& dc, int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

int CountNonWhite(const std::vector<uint32_t>& pixels)
{
    int count = 0;
    for (uint32_t p : pixels)
        count += p != plat::gdi::MakeColor(255, 255, 255);
    return count;
}

} // namespace

TEST(LogoQuadrant, HitTestOverTheRectangle)
{
    // Rectangle (0, 0)-(200, 100): centre (100, 50).
    struct {
        int32_t x, y, quadrant;
    } const cases[] = {{10, 10, 1},  {150, 10, 2}, {10, 80, 3},    {150, 80, 4},  {100, 50, 2},
                       {100, 51, 4}, {99, 51, 3},  {200, 10, 255}, {150, 100, 2}, {-5, -5, 1}};
    // A point on a centre line goes right and up: (100, 50) gives 2, one row lower gives 4, and
    // one column to the left of that gives 3.
    for (const auto& c : cases)
        EXPECT_EQ(CLogo::GetQuadrant(c.x, c.y, 0, 0, 200, 100), c.quadrant) << c.x << "," << c.y;
    const std::pair<int32_t, int32_t> letters[] = {{'A', 1}, {'B', 2},  {'C', 3},
                                                   {'D', 4}, {'a', -1}, {'E', -1}};
    for (const auto& [letter, quadrant] : letters)
        EXPECT_EQ(CLogo::QuadrantFromLetter(letter), quadrant) << static_cast<char>(letter);
}

TEST(LogoLabels, TitlesAreCutToTheirLength)
{
    const std::string t25(25, 'x');
    // The limit is 25 characters, or 20 in a priced group. A title at the limit is drawn whole; a
    // longer one is cut to the limit and then gets " -" added. Characters count, not bytes: after
    // 24 x's the first é is kept, though it takes two bytes.
    struct {
        bool priced;
        std::string title, drawn;
    } const cases[] = {{false, t25, t25},
                       {false, t25 + "y", t25 + " -"},
                       {true, std::string(20, 'x'), std::string(20, 'x')},
                       {true, std::string(21, 'x'), std::string(20, 'x') + " -"},
                       {false, std::string(26, 'e') + "", std::string(25, 'e') + " -"},
                       {false, std::string(24, 'x') + "éé", std::string(24, 'x') + "é -"}};
    for (const auto& c : cases) {
        CLogo group;
        group.m_priced = c.priced;
        RecordingDC dc;
        group.DrawLogoTitle(3, 4, &dc, c.title);
        EXPECT_EQ(TextOuts(dc), std::vector<std::string>{"3,4,\"" + c.drawn + "\""}) << c.title;
    }
}

TEST(LogoLabels, EachQuarterPutsNumberAndTitleInItsPlace)
{
    // Rectangle (100, 0)-(500, 300): centre (300, 150).
    struct {
        int32_t quadrant;
        bool noLetter, withText;
        std::vector<std::string> texts;
    } const cases[] = {
        {1, false, true, {"111,123,\"7 - A  \xC3\xA0 $5\"", "111,9,\"Titre\""}},
        {2, false, true, {"311,123,\"7 - B  \xC3\xA0 $5\"", "311,9,\"Titre\""}},
        {3, false, true, {"111,159,\"Titre\"", "111,273,\"7 - C  \xC3\xA0 $5\""}},
        {4, false, true, {"311,159,\"Titre\"", "311,273,\"7 - D  \xC3\xA0 $5\""}},
        {3, true, true, {"109,9,\"Titre\"", "109,273,\"7  \xC3\xA0 $5\""}},
        {1, false, false, {"111,123,\"7 - A\"", "111,9,\"\""}},
    };
    // x is the quarter's left edge plus 11: 100 + 11 = 111, 300 + 11 = 311. The title sits 9 below
    // the quarter's top, the number 27 above its bottom: 150 - 27 = 123, 300 - 27 = 273. Upper
    // quarters draw the number first, lower ones the title. Without a letter the whole rectangle
    // is used, so quadrant 3 gets its title at 9 instead of 159.
    for (const auto& c : cases) {
        CLogo group;
        RecordingDC dc;
        dc.SetBkMode(plat::gdi::bkmode::Opaque);
        // The corners go in as right, bottom, left, top. Without text the price is dropped and an
        // empty title is still drawn.
        group.DrawPageLabel(&dc, 7, 500, 300, 100, 0, c.quadrant, c.noLetter, "  \xC3\xA0 $5", "Titre",
                            c.withText);
        EXPECT_EQ(TextOuts(dc), c.texts) << c.quadrant << c.noLetter << c.withText;
        EXPECT_EQ(dc.GetBkMode(), plat::gdi::bkmode::Opaque);
    }
    RecordingDC dc;
    CLogo().DrawPageLabel(nullptr, 1, 0, 0, 10, 10, 1, false, "", "", true);
}

TEST(LogoStatistics, CountsThePartsOfTheLogo)
{
    auto logo = MakeLogo("Garage Martin");
    Add(*logo, MakeSquare(20000, 0, 5000));
    logo->m_children.push_back(std::make_unique<ECircle>(0, 0, 3000, 3000));
    logo->InfoText(2) = "01 23 45 67 89";
    logo->InfoText(3) = "12 rue des Lilas";
    std::string out = "old";
    // Eight segments are the four sides of each of the two squares. Text 2 comes out as the
    // telephone, text 3 as the address, and the old content of out is replaced.
    CLogo::FormatLogoStatistics(*logo, out, 3);
    EXPECT_EQ(out,
              " Logo #  \t3\n Garage Martin\n Adresse: 12 rue des Lilas\n \n \n \n Tel: 01 23 45 67 89\n \n"
              "  # Segment..\t8\n  # Arc......\t0\n  # Bezier...\t0\n  # Cercle...\t1\n"
              "  # Ellipse..\t0\n  # Bitmap...\t0\n");
}

TEST(LogoShapes, PathsOfTheSameShapeAreCollected)
{
    CLogo group;
    auto logo = MakeLogo("square and L", 0, 0, 10000);
    Add(*logo,
        MakePolyline({{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}, {0, 0}},
                     true));
    group.AddLogo(std::move(logo));
    group.AddLogo(MakeLogo("bigger square", 0, 0, 30000));
    // Differs from both squares in place and size, so the two area ratios must match whatever the
    // position and scale.
    auto reference = MakeSquare(5, 5, 20000);
    std::vector<std::unique_ptr<EPath>> found;
    group.CollectMatchingPaths(reference->GetAreaRatioA(), reference->GetAreaRatioB(), found);
    ASSERT_EQ(found.size(), 2u); // the two squares, not the L
    EXPECT_EQ(found[0]->GetBoundRect(false), (IRect{0, 0, 10000, 10000}));
    EXPECT_EQ(found[1]->GetBoundRect(false), (IRect{0, 0, 30000, 30000}));
}

// Two logos for the picture tests: the first off the origin, the second with a red square inside
// and a price of 40. GetLogo and the preview count them from 1, RenderLogoToBitmap from 0.
class LogoPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        group.AddLogo(MakeLogo("one", 12345, -6789, 25000));
        auto second = MakeLogo("two", 0, 0, 20000);
        Add(*second, MakeFilledSquare(5000, 5000, 10000, plat::gdi::MakeColor(0, 0, 0),
                                      plat::gdi::MakeColor(200, 0, 0)));
        second->Recalc(0);
        logo::SetPrice(*second, 40.0);
        group.AddLogo(std::move(second));
        group.m_logoCount = 2;
    }
    CLogo group;
};

TEST_F(LogoPictures, DrawingALogoTwiceGivesTheSamePictureAndLeavesItAlone)
{
    SElem& logo = *group.GetLogo(2);
    const IRect before = logo.GetBoundRect(false);
    auto dc = plat::gdi::DC::CreateRaster(400, 300);
    std::vector<uint32_t> first;
    // A first pass that left the logo moved or scaled would show up in the second. The background
    // is painted white again so that both passes start alike.
    for (int pass = 0; pass < 2; ++pass) {
        dc->FillSolidRect({0, 0, 400, 300}, plat::gdi::MakeColor(255, 255, 255));
        ASSERT_TRUE(group.RenderLogoInQuadrant(logo, dc.get(), 4, 0, 0, 400, 300));
        ASSERT_TRUE(group.RenderLogoInRect(logo, dc.get(), 0, 0, 200, 150));
        const auto pixels = Pixels(*dc, 400, 300);
        if (pass == 0)
            first = pixels;
        else
            EXPECT_EQ(pixels, first);
        EXPECT_EQ(logo.GetBoundRect(false), before);
    }
    // Quarter 4 of 400 x 300: the logo's red square lies right of and below the middle.
    EXPECT_EQ(dc->GetPixel(211 + 75, 150 + 75), plat::gdi::MakeColor(200, 0, 0));
    // Two blank pictures would be equal too, so some of the drawing must really be there.
    EXPECT_GT(CountNonWhite(first), 1000);
}

TEST_F(LogoPictures, NothingDrawnWithoutRoom)
{
    SElem& logo = *group.GetLogo(1);
    auto dc = plat::gdi::DC::CreateRaster(50, 50);
    EXPECT_FALSE(group.RenderLogoInRect(logo, dc.get(), 0, 0, 0, 40));
    EXPECT_FALSE(group.RenderLogoInQuadrant(logo, dc.get(), 1, 0, 0, 1, 1));
    EXPECT_FALSE(group.RenderPreviewInRect(logo, nullptr, 0, 0, 40, 40));
    EPicture empty; // no extent: no scale can be had from it
    EXPECT_FALSE(group.RenderLogoInRect(empty, dc.get(), 0, 0, 40, 40));
    CLogo emptyGroup;
    emptyGroup.AddLogo(std::make_unique<EPicture>());
    emptyGroup.m_logoCount = 1;
    CLogo::PreviewRequest request;
    request.dc = dc.get();
    request.rect = {0, 0, 40, 40};
    request.number = 1;
    // The number is valid here, so the answer is -2 for a logo that cannot be drawn, and not the
    // -3 that a number out of range gives.
    EXPECT_EQ(emptyGroup.DrawLogoPreview(request), -2);
    EXPECT_EQ(CountNonWhite(Pixels(*dc, 50, 50)), 0);
}

TEST_F(LogoPictures, LogoPicturesFitTheCallersBitmap)
{
    plat::imaging::Bitmap bitmap;
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 120, 80, 24), plat::imaging::status::Success);
    plat::imaging::SetResolution(bitmap, 96, 96);
    // Indexes run from 0 here: -1 and 2 lie outside a group of two, and 0 is the logo that
    // GetLogo(1) returns.
    EXPECT_EQ(group.RenderLogoToBitmap(bitmap, -1), 0);
    EXPECT_EQ(group.RenderLogoToBitmap(bitmap, 2), 0);
    const IRect before = group.GetLogo(1)->GetBoundRect(false);
    ASSERT_EQ(group.RenderLogoToBitmap(bitmap, 0), 1);
    const auto first = bitmap.data;
    ASSERT_EQ(group.RenderLogoToBitmap(bitmap, 0), 1);
    EXPECT_EQ(bitmap.data, first);
    EXPECT_EQ(group.GetLogo(1)->GetBoundRect(false), before);
    // The square fills the height inside the 10-pixel margins and is centred across.
    auto dc = plat::imaging::BitmapDC::Open(bitmap);
    // The start values are turned round so that the first coloured pixel replaces all four. A
    // height of 80 less two margins of 10 leaves 60; centred in 120, the square begins at (120 -
    // 60) / 2 = 30 and ends at 89.
    int left = 120, right = -1, top = 80, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (dc->GetPixel(x, y) != plat::gdi::MakeColor(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(top, 10, 1);
    EXPECT_NEAR(bottom, 69, 1);
    EXPECT_NEAR(left, 30, 1);
    EXPECT_NEAR(right, 89, 1);

    // Two margins of 10 use up all 20 pixels, so nothing is left to draw in.
    plat::imaging::Bitmap tiny;
    ASSERT_EQ(plat::imaging::CreateBitmap(tiny, 20, 20, 24), plat::imaging::status::Success);
    EXPECT_EQ(group.RenderLogoToBitmap(tiny, 0), 0);
}

TEST_F(LogoPictures, PreviewGivesPriceAndNameAndMakesTheLogoFourInchesWide)
{
    auto dc = plat::gdi::DC::CreateRaster(300, 300);
    struct {
        int32_t number;
        bool skip, drawable;
        IRect rect;
        int32_t result;
    } const cases[] = {{0, false, true, {0, 0, 300, 300}, -3},
                       {3, false, true, {0, 0, 300, 300}, -3},
                       {2, true, false, {0, 0, 300, 300}, -3},
                       {2, false, true, {0, 0, 0, 300}, -3},
                       {2, true, true, {0, 0, 300, 300}, 1}};
    for (const auto& c : cases) {
        // The request also carries the answer: price and name are filled in when the result is 1.
        // Setting skip does not prevent that, but drawable false does, as does an empty rectangle.
        CLogo::PreviewRequest request;
        request.dc = dc.get();
        request.rect = c.rect;
        request.number = c.number;
        request.skip = c.skip;
        request.drawable = c.drawable;
        EXPECT_EQ(group.DrawLogoPreview(request), c.result) << c.number;
        if (c.result == 1) {
            EXPECT_EQ(request.price, 40.0);
            EXPECT_EQ(request.name, "two");
        }
    }
    // The preview changed the logo itself, from 20000 to 40000 wide, which makes 10000 units to
    // the inch. Code that uses the logo afterwards gets the new size.
    EXPECT_EQ(group.GetLogo(2)->GetBoundRect(false), (IRect{0, 0, 40000, 40000}));
    EXPECT_GT(CountNonWhite(Pixels(*dc, 300, 300)), 1000);
}

TEST(LogoNotice, PrintsOnePageInThreeLanguages)
{
    QTemporaryDir dir;
    const std::string pdf = dir.path().toStdString() + "/notice.pdf";
    {
        auto dc = plat::gdi::PrinterDC::ForPdfFile(pdf, 300);
        ASSERT_TRUE(dc->StartDoc("notice"));
        EXPECT_EQ(CLogo().PrintTrademarkNotice(*dc, 2400, 3000), 1);
        ASSERT_TRUE(dc->EndDoc());
        EXPECT_EQ(dc->PageCount(), 1);
    }
    // The page checks above need no tool; without pdftotext just the search for the headings is
    // skipped.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils is not installed";
    const std::string text = dir.path().toStdString() + "/notice.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    std::stringstream content;
    content << std::ifstream(text).rdbuf();
    for (const char* heading : {"Droit d'auteur :", "Copyright:", "Derechos de autor :"})
        EXPECT_NE(content.str().find(heading), std::string::npos) << heading;
}
