// Our EPS files as Ghostscript renders them: without errors, and to the same shapes as our own
// drawing of the document, compared as rasters at 100 dots per inch.

#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "document/OutputRendering.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "io/CPrn.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ModelSettings.h"
#include "support/StrokeFontFolderScope.h"

#include "support/GreyRaster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace imaging = plat::imaging;
namespace gdi = plat::gdi;

constexpr int32_t Dpi = 100;
constexpr int32_t UnitsPerPixel = 10000 / Dpi;

class EpsGhostscript : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        folder = fs::temp_directory_path() / ("calquerix-eps-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        savedRendering = RenderingForOutput;
    }
    void TearDown() override
    {
        RenderingForOutput = savedRendering;
        fs::remove_all(folder);
        ViewDocumentTest::TearDown();
    }

    // The document's EPS rendered by Ghostscript over the area (document units, multiples of a
    // pixel); fails the test when Ghostscript reports an error.
    Raster Ghostscript(const IRect& area)
    {
        const fs::path eps = folder / "dessin.eps", pgm = folder / "dessin.pgm", log = folder / "gs.log";
        {
            CPrn prn(eps.string(), 0);
            prn.ExportEps(&view, &doc, false);
        }
        const std::string command =
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(Dpi) + " -g" +
            std::to_string((area.right - area.left) / UnitsPerPixel) + "x" +
            std::to_string((area.bottom - area.top) / UnitsPerPixel) + " -sOutputFile='" + pgm.string() +
            "' -c '" + std::to_string(-area.left * CPrn::PointsPerUnit) + " " +
            std::to_string(-area.top * CPrn::PointsPerUnit) + " translate' -f '" + eps.string() + "' > '" +
            log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said.find("Error"), std::string::npos) << said;
        return ReadPgm(pgm);
    }

    // Our own drawing of every element over the same area.
    Raster OwnDrawing(const IRect& area)
    {
        imaging::Bitmap bitmap;
        const int32_t width = (area.right - area.left) / UnitsPerPixel,
                      height = (area.bottom - area.top) / UnitsPerPixel;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
        imaging::SetResolution(bitmap, Dpi, Dpi);
        imaging::FillBitmap(bitmap, gdi::MakeColor(255, 255, 255));
        RenderingForOutput = 1;
        EXPECT_TRUE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0));
        Raster raster{width, height, {}};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const gdi::Color c = bitmap.GetPixelColor(x, y);
                raster.grey.push_back(
                    static_cast<uint8_t>((gdi::RedOf(c) + gdi::GreenOf(c) + gdi::BlueOf(c)) / 3));
            }
        return raster;
    }

    fs::path folder;
    int32_t savedRendering = 0;
};

TEST_F(EpsGhostscript, ALetteredSignRendersToTheShapesOfOurOwnDrawing)
{
    if (std::system("command -v gs >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "Ghostscript (Debian package ghostscript) is needed";
    auto line = std::make_unique<ETextLine>();
    line->SetText("CALQ", 1.0, 3000, 4000, nullptr, nullptr, "Arial", 1, {}, 0);
    line->m_brush = {gdi::brush::Solid, 0, 0};
    line->m_pen = {gdi::pen::Null, 0, 0, 0};
    for (CCaractere& c : line->m_chars) {
        c.m_brushStyle = gdi::brush::Solid;
        c.m_brushColor = 0;
    }
    Add(std::move(line));
    // An open underline: it must be stroked as drawn, not closed away.
    auto underline = std::make_unique<EPath>();
    underline->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
    underline->m_points = {{3000, 2500}, {30000, 2500}, {30000, 3500}};
    underline->m_pen = {gdi::pen::Solid, 300, 300, 0};
    underline->m_brush.style = gdi::brush::Null;
    underline->Recalc(1);
    Add(std::move(underline));
    doc.SelectAll();

    const IRect area{0, 0, 40000, 20000};
    const Raster ours = OwnDrawing(area);
    const Raster theirs = Ghostscript(area);
    ASSERT_EQ(theirs.width, ours.width);
    ASSERT_EQ(theirs.height, ours.height);

    // Tolerance: a pixel counts against the rendering only when no pixel within one of it in
    // the other raster agrees with it (edges may move by a pixel through antialiasing and
    // rounding), and at most 1% of the ink may disagree that way, each way round.
    const int32_t ink = ours.InkCount();
    ASSERT_GT(ink, 2000) << "the sign itself is drawn";
    int32_t missing = 0, extra = 0;
    for (int32_t y = 0; y < ours.height; ++y)
        for (int32_t x = 0; x < ours.width; ++x) {
            missing += ours.Ink(x, y) && !theirs.NearState(x, y, true);
            extra += theirs.Ink(x, y) && !ours.NearState(x, y, true);
        }
    EXPECT_LE(missing, ink / 100) << "of " << ink << " ink pixels";
    EXPECT_LE(extra, ink / 100) << "of " << ink << " ink pixels";
    EXPECT_NEAR(theirs.InkCount(), ink, ink * 0.1);
    // The underline's rising end, far from the letters.
    EXPECT_TRUE(theirs.Ink(300, 200 - 30));
}

// A word in the program's own single-line font, as quick write makes it (no outline, a fill
// colour): every stroke is drawn and stays open, the "2" is not joined back to its start.
TEST_F(EpsGhostscript, AStrokeFontWordKeepsItsStrokesOpen)
{
    if (std::system("command -v gs >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "Ghostscript (Debian package ghostscript) is needed";
    StrokeFontFolderScope fonts(ShippedStrokeFontFolder());
    auto word = std::make_unique<ETextLine>();
    word->SetText("OPEN 24H", 1.0, 2000, 4000, nullptr, nullptr,
                  CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", 0, {}, 1);
    word->SetPenStyle(gdi::pen::Null, 0);
    word->SetBrushColor(0, 0);
    ETextLine* line = Add(std::move(word));
    doc.SelectAll();

    const IRect area{0, 0, 70000, 20000};
    const Raster ours = OwnDrawing(area);
    const Raster theirs = Ghostscript(area);
    ASSERT_EQ(theirs.width, ours.width);
    ASSERT_EQ(theirs.height, ours.height);
    const int32_t ink = ours.InkCount();
    ASSERT_GT(ink, 500) << "the strokes are drawn";
    // No closing line and no filled shape adds ink beside our drawing's strokes.
    int32_t extra = 0, missing = 0;
    for (int32_t y = 0; y < ours.height; ++y)
        for (int32_t x = 0; x < ours.width; ++x) {
            extra += theirs.Ink(x, y) && !ours.NearState(x, y, true);
            missing += ours.Ink(x, y) && !theirs.NearState(x, y, true);
        }
    EXPECT_LE(extra, ink / 50) << "of " << ink << " ink pixels";
    EXPECT_LE(missing, ink / 50) << "of " << ink << " ink pixels";
    // Each letter's strokes are there, in its own box.
    for (const CCaractere& c : line->m_chars) {
        if (!line->IsDrawableCharacter(c))
            continue;
        const IRect box = NormalizedRect(c.m_box.left, c.m_box.top, c.m_box.right, c.m_box.bottom);
        int32_t inked = 0;
        for (int32_t y = (area.bottom - box.bottom) / UnitsPerPixel;
             y <= (area.bottom - box.top) / UnitsPerPixel; ++y)
            for (int32_t x = box.left / UnitsPerPixel; x <= box.right / UnitsPerPixel; ++x)
                inked += x >= 0 && y >= 0 && x < theirs.width && y < theirs.height && theirs.Ink(x, y);
        EXPECT_GT(inked, 10) << char(c.m_code);
    }
}

TEST_F(EpsGhostscript, GradientsAndPicturesRenderAndLeaveWhatFollowsAlone)
{
    if (std::system("command -v gs >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "Ghostscript (Debian package ghostscript) is needed";
    // A black to white gradient across a square on the left.
    auto square = MakeRect(0, 0, 10000, 10000);
    square->m_gradientFlag = 1;
    square->m_gradient = std::make_unique<SGradient>();
    square->m_gradient->stops = {{0.0, 0x000000, 0}, {100.0, 0xFFFFFF, 0}};
    square->m_pen.style = gdi::pen::Null;
    Add(std::move(square));
    // A grey picture 3 pixels wide, its rows padded to 4 bytes: black, white, black, over the
    // middle square.
    auto picture = std::make_unique<EBitmap>();
    imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    ASSERT_EQ(imaging::CreateBitmap(bitmap, 3, 1, 8), imaging::status::Success);
    bitmap.Row(0)[1] = 255;
    picture->SetPlacementRect({15000, 0, 25000, 10000});
    Add(std::move(picture));
    // Drawn after both: a filled square on the right, in its place and its size.
    auto after = MakeRect(30000, 0, 40000, 10000);
    after->m_brush = {gdi::brush::Solid, 0, 0};
    Add(std::move(after));

    const Raster page = Ghostscript({0, 0, 45000, 10000});
    ASSERT_EQ(page.width, 450);
    ASSERT_EQ(page.height, 100);
    const int32_t middle = page.height / 2;
    EXPECT_LT(page.At(5, middle), 60) << "the gradient starts black";
    EXPECT_GT(page.At(95, middle), 195) << "and ends white";
    EXPECT_LT(page.At(155, middle), 60);
    EXPECT_GT(page.At(200, middle), 195);
    EXPECT_LT(page.At(245, middle), 60);
    EXPECT_GT(page.At(275, middle), 195) << "the picture's placement stays its own";
    EXPECT_LT(page.At(305, middle), 60);
    EXPECT_LT(page.At(395, middle), 60);
    EXPECT_GT(page.At(420, middle), 195);
}

} // namespace
