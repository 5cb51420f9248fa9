// Pictures on screen and paper: painted into their placement, clipped to their corners and
// region, left out when their picture did not come back, printed into a PDF in place from a
// document saved and opened again; and the image edits that paint into them or split them
// into colour planes.

#include "support/PlainColours.h"
#include "support/TestFolder.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/imaging/ImageOps.h"
#include "settings/ModelSettings.h"
#include "support/PdfInfo.h"
#include "view/SView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

constexpr gdi::Color Grey = gdi::MakeColor(128, 128, 128);

// One inch is 100 pixels; the page's lower-left corner is one inch in from the client's.
class BitmapPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditGeometrySettings().MeasureUnit = 1;
        doc.pageWidth = 40000;
        doc.pageHeight = 30000;
        doc.pageColour = White;
        view.SetClientSize(600, 500);
        view.scaleX = view.scaleY = 100.0;
        view.originX = -10000;
        view.originY = -10000;
        view.firstShowPending = 0;
    }

    // A red picture of 100 x 50 pixels with a blue top row, 1 x 0.5 inch from (10000, 10000).
    EBitmap* AddPicture()
    {
        auto element = std::make_unique<EBitmap>();
        imaging::Bitmap& bitmap = element->m_imageData->bitmap;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, 100, 50, 24), imaging::status::Success);
        imaging::FillBitmap(bitmap, Red);
        for (int32_t x = 0; x < 100; ++x)
            bitmap.SetPixelColor(x, 0, Blue);
        element->m_imageData->imagePixelSize = {100, 50};
        element->SetPlacementRect({10000, 10000, 20000, 15000});
        EBitmap* picture = element.get();
        doc.AddElement(std::move(element), false);
        return picture;
    }
    std::unique_ptr<gdi::DC> Paint()
    {
        auto dc = gdi::DC::CreateRaster(600, 500, Grey);
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        return dc;
    }
    gdi::Color At(gdi::DC& dc, int32_t x, int32_t y)
    {
        const IPoint p = view.DocToClient({x, y});
        return dc.GetPixel(p.x, p.y);
    }

    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
    SDoc doc;
    SView view{&doc};
};

} // namespace

TEST_F(BitmapPaint, ThePictureFillsItsPlacementTopRowUp)
{
    AddPicture();
    auto dc = Paint();
    EXPECT_EQ(At(*dc, 15000, 12000), Red);
    EXPECT_EQ(At(*dc, 15000, 14950), Blue); // the top row lies at the placement's upper edge
    EXPECT_EQ(At(*dc, 21000, 12000), White);
    EXPECT_EQ(At(*dc, 9000, 12000), White);
}

TEST_F(BitmapPaint, APictureThatDidNotComeBackDrawsNothing)
{
    EBitmap* picture = AddPicture();
    picture->m_imageFlag = 0;
    auto dc = Paint();
    EXPECT_EQ(At(*dc, 15000, 12000), White);
}

TEST_F(BitmapPaint, TurnedPicturesAreClippedToTheirCornersAndRegions)
{
    EBitmap* picture = AddPicture();
    picture->Rotate(15000, 12500, std::numbers::pi / 4);
    auto dc = Paint();
    EXPECT_EQ(At(*dc, 15000, 12500), Red);
    // The corner of the grown placement lies outside the turned picture.
    const IRect& p = picture->m_placementRect;
    EXPECT_EQ(At(*dc, p.left + 200, p.bottom - 200), White);

    // A region keeps only its inside, and is outlined with dashes.
    auto group = std::make_unique<EPicture>();
    EPath square;
    square.m_points = {{14000, 12000}, {16000, 12000}, {16000, 13000}, {14000, 13000}, {14000, 12000}};
    square.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    square.m_closed = 1;
    square.Recalc(1);
    group->AddChildCopy(square, nullptr);
    group->Recalc(1);
    picture->m_regionGroup = group.release();
    picture->m_regionFlag = 1;
    EditSettings().showRegionOutlines = 0;
    dc = Paint();
    EXPECT_EQ(At(*dc, 15000, 12500), Red);
    EXPECT_EQ(At(*dc, 15000, 13500), White);
    EXPECT_EQ(At(*dc, 13500, 12500), White);
    EditSettings().showRegionOutlines = 1;
}

TEST_F(BitmapPaint, ADocumentHoldingAPicturePrintsItInPlaceOnceSavedAndOpenedAgain)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    AddPicture();
    const TestFolder folderScratch("calquerix-bitmap-print");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    // The sheet is printed from the document as it comes back from its file, in a view of its
    // own: the picture must survive the file to reach the paper.
    const std::string documentPath = (folder / "sign.cqx").string();
    ASSERT_TRUE(doc.OnSaveDocument(documentPath));
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(documentPath));
    ASSERT_EQ(reopened.elements.size(), 1u);
    ASSERT_NE(dynamic_cast<EBitmap*>(reopened.elements.front().get()), nullptr);
    SView printing{&reopened};
    const std::filesystem::path pdf = folder / "sheet.pdf";
    {
        auto printer = gdi::PrinterDC::ForPdfFile(pdf.string(), 300, 8.5, 11.0);
        ASSERT_EQ(printing.PrintDocument(*printer, false), 1);
    }
    const std::string prefix = (folder / "page").string();
    const QImage page = RenderedPdfPage(pdf.string(), prefix, 100);
    ASSERT_EQ(page.height(), 1100);
    // 100 pixels per inch: the picture spans x 100 to 200 and, from the top, y 950 to 1000.
    // The PDF may compress the picture: colours are compared within a margin.
    const auto is = [&](int x, int y, int red, int green, int blue) {
        const QRgb c = page.pixel(x, y);
        return std::abs(qRed(c) - red) < 40 && std::abs(qGreen(c) - green) < 40 &&
               std::abs(qBlue(c) - blue) < 40;
    };
    EXPECT_TRUE(is(150, 980, 255, 0, 0));
    EXPECT_TRUE(is(103, 997, 255, 0, 0));
    EXPECT_TRUE(is(150, 950, 0, 0, 255)); // the blue top row
    EXPECT_TRUE(is(150, 940, 255, 255, 255));
    EXPECT_TRUE(is(205, 980, 255, 255, 255));
    EXPECT_TRUE(is(95, 980, 255, 255, 255));
    std::filesystem::remove_all(folder);
}

TEST_F(BitmapPaint, PolygonsArePaintedWithTheCurrentPenAndBrush)
{
    const uint32_t savedBrushStyle = CurrentSettings().CurrentBrushStyle;
    ScopedSettings settings;
    struct Case {
        uint32_t brushStyle;
        gdi::Color inside;
    };
    for (const Case& c : {Case{gdi::brush::Solid, Blue}, Case{gdi::brush::Null, Red}}) {
        EBitmap* picture = AddPicture();
        EditSettings().CurrentBrushStyle = c.brushStyle;
        EditSettings().currentBrushColour = Blue;
        EditSettings().currentPenColour = 0;
        EditSettings().currentPenWidth = 0;
        PointList square = {{12000, 11000}, {18000, 11000}, {18000, 14000}, {12000, 14000}};
        picture->FillPolygonOnImage(&view, square);
        EXPECT_EQ(square[0], (IPoint{20, 40})); // the points were turned into pixels
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(bitmap.GetPixelColor(50, 25), c.inside);
        EXPECT_EQ(bitmap.GetPixelColor(20, 25), 0u); // the outline
        EXPECT_EQ(bitmap.GetPixelColor(5, 25), Red);
    }
    EditSettings().CurrentBrushStyle = savedBrushStyle;
}

TEST_F(BitmapPaint, ColourSeparationAddsOnePictureAPlane)
{
    struct Case {
        int32_t type, keepColour;
        std::vector<std::string> names;
        gdi::Color firstPixel; // of the first plane, from the red picture
    };
    const Case cases[] = {
        {1, 1, {"photo -- Cyan", "photo -- Magenta", "photo -- Jaune", "photo -- Noir"}, White},
        {0, 0, {"photo -- Bleu", "photo -- Vert", "photo -- Rouge"}, 0},
        {4, 0, {"photo -- Cyan", "photo -- Magenta", "photo -- Jaune"}, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        doc.elements.clear();
        EBitmap* picture = AddPicture();
        picture->m_imageData->sourceText = "/images/photo";
        ASSERT_EQ(picture->SeparateColors(c.type, &view, c.keepColour), 1);
        ASSERT_EQ(doc.elements.size(), c.names.size() + 1);
        std::vector<EBitmap*> planes;
        for (auto& element : doc.elements)
            planes.push_back(dynamic_cast<EBitmap*>(element.get()));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EBitmap* plane = planes[i + 1];
            ASSERT_NE(plane, nullptr);
            EXPECT_EQ(plane->m_imageData->sourceText, c.names[i]);
            EXPECT_EQ(plane->GetBoundRect(false), (IRect{20000, 10000, 30000, 15000}));
            EXPECT_EQ(plane->m_imageData->bitmap.bitsPerPixel, c.keepColour ? 24 : 8);
        }
        EXPECT_EQ(planes[1]->m_imageData->bitmap.GetPixelColor(50, 25), c.firstPixel);
        EXPECT_EQ(picture->GetBoundRect(false), (IRect{10000, 10000, 20000, 15000}));
    }
    EBitmap empty;
    EXPECT_NE(empty.SeparateColors(0, &view, 0), 1);
}

TEST_F(BitmapPaint, ReducingWithReplaceDeletesASourceOnlyOnceItsCopyExists)
{
    EBitmap* picture = AddPicture();
    EBitmap* blank = AddPicture();
    // A picture whose reduction cannot be made: the kit has no pixels to resample.
    imaging::FreeBitmap(blank->m_imageData->bitmap);
    imaging::CreateBitmap(blank->m_imageData->bitmap, 100, 50, 24);
    blank->m_imageData->bitmap.allocated = false;
    picture->Select(true);
    blank->Select(true);
    view.ReduceSelectedBitmaps(2.0, true);
    EXPECT_EQ(blank->m_deleted, 0);
    EXPECT_EQ(blank->IsSelected(), true);
    const std::size_t copies = doc.elements.size() - 2;
    ASSERT_LE(copies, 1u);
    EXPECT_EQ(picture->m_deleted, copies == 1 ? 1 : 0);
    if (copies == 1) {
        auto* copy = dynamic_cast<EBitmap*>(doc.elements.back().get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_imageData->bitmap.width, 50);
        EXPECT_TRUE(copy->IsSelected());
    }
}

// A picture shown smaller than its pixels: on screen a 1-bit picture shows its share of white
// as grey, where a colour picture shows the pixel under each point; on paper a 1-bit picture
// keeps every black line however thin, and a colour picture is the average of what each dot
// covers.
TEST_F(BitmapPaint, PicturesShownSmallerAreScaledToGreyOnScreenAndKeepTheirBlackOnPaper)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // 400 x 200 pixels over 1 x 0.5 inch: four pixels to a screen pixel and to a printed dot.
    const auto add = [this](int32_t bits, int32_t left, const std::function<bool(int32_t, int32_t)>& black) {
        auto element = std::make_unique<EBitmap>();
        imaging::Bitmap& bitmap = element->m_imageData->bitmap;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, 400, 200, bits), imaging::status::Success);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 400; ++x)
                bitmap.SetPixelColor(x, y, black(x, y) ? gdi::MakeColor(0, 0, 0) : White);
        element->m_imageData->imagePixelSize = {400, 200};
        element->SetPlacementRect({left, 10000, left + 10000, 15000});
        doc.AddElement(std::move(element), false);
    };
    const auto checker = [](int32_t x, int32_t y) { return (x + y) % 2 == 0; };
    const auto lines = [](int32_t x, int32_t) { return x % 4 == 1; };
    const auto level = [](gdi::Color c) { return int(gdi::RedOf(c)); };

    add(1, 10000, checker);
    add(24, 21000, checker);
    {
        auto dc = Paint();
        EXPECT_NEAR(level(At(*dc, 15000, 12500)), 128, 2) << "1 bit: grey";
        const int colour = level(At(*dc, 26000, 12500));
        EXPECT_TRUE(colour == 0 || colour == 255) << "24 bits: the pixel under the point, " << colour;
    }

    // On paper (the pictures' own printing, as groups and layouts print them): device dots from
    // the sheet's corner, so the pictures lie 100 to 150 dots from the top.
    doc.elements.clear();
    add(1, 10000, lines);
    add(24, 21000, lines);
    const TestFolder folderScratch("calquerix-bitmap-smaller");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path pdf = folder / "sheet.pdf";
    {
        auto printer = gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.5, 11.0);
        ASSERT_TRUE(printer->StartDoc("pictures"));
        ASSERT_TRUE(printer->StartPage());
        for (auto& element : doc.elements)
            element->Print(printer.get(), 1.0, {0, 0, 85000, 110000});
        printer->EndPage();
        printer->EndDoc();
    }
    const std::string prefix = (folder / "page").string();
    const QImage page = RenderedPdfPage(pdf.string(), prefix, 100);
    ASSERT_EQ(page.height(), 1100);
    // The first picture from x 100, the second from 210.
    EXPECT_LT(qRed(page.pixel(150, 125)), 40) << "1 bit: every dot holds a black line";
    EXPECT_NEAR(qRed(page.pixel(260, 125)), 191, 12) << "24 bits: three white pixels out of four";
}
