// The view painted into an image and printed into a PDF: the page, the grid and a path land
// at the pixels the mapping gives; a printed element has its real size on paper; a printed
// shadow darkens what lies under it.

#include "support/PlainColours.h"
#include "support/TestFolder.h"

#include "document/SDoc.h"
#include "document/elements/SpecialOutput.h"
#include "elements/CShadow.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/PrinterDC.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/SToolMarkerDim.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class ViewPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditGeometrySettings().MeasureUnit = 1;
        settings_->gridStep = 1.0;
        doc.pageWidth = 40000; // 4 x 3 inches
        doc.pageHeight = 30000;
        doc.pageColour = White;
        view.SetClientSize(600, 500);
        view.scaleX = view.scaleY = 100.0; // one inch is 100 pixels
        view.originX = -10000;             // the page starts one inch in from the left
        view.originY = -10000;             // and one inch up from the bottom
        view.firstShowPending = 0;
    }
    plat::gdi::Color Paint(std::unique_ptr<plat::gdi::DC>& dc)
    {
        dc = plat::gdi::DC::CreateRaster(600, 500, plat::gdi::MakeColor(128, 128, 128));
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        return 0;
    }
    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
    SDoc doc;
    SView view{&doc};
};

TEST_F(ViewPaint, PageFrameGridAndPathLandWhereTheMappingSays)
{
    view.showGrid = true;
    auto path = std::make_unique<EPath>(15000, 5000, 25000, 15000, 1); // 1 x 1 inch
    path->m_pen = {plat::gdi::pen::Solid, 0, 0, plat::gdi::MakeColor(255, 0, 0)};
    path->m_brush = {plat::gdi::brush::Null, 0, 0};
    doc.AddElement(std::move(path), false);

    std::unique_ptr<plat::gdi::DC> dc;
    Paint(dc);

    // Page corners: document (0, 0) and (40000, 30000).
    const IPoint lowerLeft = view.DocToClient({0, 0});
    const IPoint upperRight = view.DocToClient({40000, 30000});
    EXPECT_EQ(lowerLeft, (IPoint{100, 401}));
    EXPECT_EQ(upperRight, (IPoint{500, 101}));
    // Inside the page: paper; outside: the background the context was filled with.
    EXPECT_EQ(dc->GetPixel(300, 150), White);
    EXPECT_EQ(dc->GetPixel(50, 50), plat::gdi::MakeColor(128, 128, 128));
    // The frame is drawn with the current (black) pen on the page's edge, with its shadow.
    EXPECT_EQ(dc->GetPixel(lowerLeft.x, 250), Black);
    EXPECT_EQ(dc->GetPixel(upperRight.x + 1, 250), Black);

    // Grid dots every inch: (2 inches, 2 inches) of the document.
    const IPoint dot = view.DocToClient({20000, 20000});
    EXPECT_EQ(dc->GetPixel(dot.x, dot.y), Black);
    EXPECT_EQ(dc->GetPixel(dot.x + 50, dot.y), White);

    // The path's left edge at document x 15000, between its bottom and top.
    const IPoint pathLeft = view.DocToClient({15000, 10000});
    const plat::gdi::Color edge = dc->GetPixel(pathLeft.x, pathLeft.y);
    EXPECT_GT(edge & 0xFF, 0xF0u) << std::hex << edge; // red, antialiased
    EXPECT_LT((edge >> 8) & 0xFF, 0x40u) << std::hex << edge;
    EXPECT_EQ(dc->GetPixel(pathLeft.x + 20, pathLeft.y), White);
}

TEST_F(ViewPaint, GridNeedsMoreThanThreePixelsBetweenDots)
{
    view.showGrid = true;
    view.showPage = false;
    struct Case {
        double scale;
        bool drawn;
    };
    for (const Case c : {Case{100.0, true}, Case{2500.0, true}, Case{3400.0, false}}) {
        view.scaleX = view.scaleY = c.scale;
        view.originX = view.originY = 0;
        std::unique_ptr<plat::gdi::DC> dc;
        Paint(dc);
        const IPoint dot = view.DocToClient({10000, 10000});
        EXPECT_EQ(dc->GetPixel(dot.x, dot.y) == Black, c.drawn) << c.scale;
    }
}

TEST_F(ViewPaint, SuspendedPaintLeavesTheImageAlone)
{
    view.paintSuspended = true;
    std::unique_ptr<plat::gdi::DC> dc;
    Paint(dc);
    EXPECT_EQ(dc->GetPixel(300, 150), plat::gdi::MakeColor(128, 128, 128));
}

TEST_F(ViewPaint, MarkerRingShowsOnceAndPageScrolledFarOffPaintsNothing)
{
    view.markerPoint = {300, 200};
    std::unique_ptr<plat::gdi::DC> dc;
    Paint(dc);
    EXPECT_EQ(view.markerPoint.x, -99999);

    view.originX = 100000000; // the page lies far to the left of the client area
    Paint(dc);
    for (int x = 0; x < 600; x += 50)
        EXPECT_EQ(dc->GetPixel(x, 250), plat::gdi::MakeColor(128, 128, 128)) << x;
}

TEST_F(ViewPaint, DimensionGestureSurvivesARepaintOnlyWhileItsToolIsInUse)
{
    auto* dimension = ToolList::FindAs<SToolMarkerDim>(SToolMarkerDim::Id);
    ASSERT_TRUE(dimension);
    dimension->m_mode = 0;
    dimension->m_gesture = SToolMarkerDim::Gesture::Second;
    dimension->m_p3 = {5000, 5000};
    dimension->m_p4 = {35000, 5000};
    dimension->m_p1 = {5000, 15000};
    dimension->m_p2 = {35000, 15000};
    const IPoint from = view.DocToClient(dimension->m_p1);
    const IPoint to = view.DocToClient(dimension->m_p2);
    for (const int32_t tool : {SToolMarkerDim::Id, SelectionToolId}) {
        SetCurrentTool(nullptr, nullptr, tool, false);
        std::unique_ptr<plat::gdi::DC> dc;
        Paint(dc);
        int marked = 0;
        for (int x = from.x + 1; x < to.x; ++x)
            marked += dc->GetPixel(x, from.y) != White;
        EXPECT_EQ(marked > (to.x - from.x) / 3, tool == SToolMarkerDim::Id) << tool << ": " << marked;
    }
    dimension->m_gesture = SToolMarkerDim::Gesture::Idle;
}

// Renders the first page of a PDF at 100 dots per inch.
QImage RenderPdfPage(const std::filesystem::path& pdf)
{
    const std::filesystem::path prefix = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -r 100 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                                prefix.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

TEST_F(ViewPaint, PrintedElementHasItsSizeOnPaper)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // A filled rectangle of 2 x 1 inches whose lower-left corner lies 1 inch right of and
    // 2 inches above the paper's lower-left corner.
    auto path = std::make_unique<EPath>(10000, 20000, 30000, 30000, 1);
    path->m_pen = {plat::gdi::pen::Solid, 0, 0, Black};
    path->m_brush = {plat::gdi::brush::Solid, Black, 0};
    doc.AddElement(std::move(path), false);

    const TestFolder folderScratch("calquerix-print-test");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path pdf = folder / "sheet.pdf";
    {
        auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 300, 8.5, 11.0);
        ASSERT_EQ(view.PrintDocument(*printer, false), 1);
    }
    const QImage page = RenderPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.height(), 1100);
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // 100 pixels per inch: x from 100 to 300, y (from the top) from 1100 - 300 to 1100 - 200.
    EXPECT_TRUE(dark(200, 850));
    EXPECT_TRUE(dark(103, 803));
    EXPECT_TRUE(dark(297, 897));
    EXPECT_FALSE(dark(95, 850));
    EXPECT_FALSE(dark(305, 850));
    EXPECT_FALSE(dark(200, 795));
    EXPECT_FALSE(dark(200, 905));
    // The view's own mapping is given back.
    EXPECT_DOUBLE_EQ(view.scaleX, 100.0);
    EXPECT_EQ(view.originX, -10000);
    std::filesystem::remove_all(folder);
}

TEST_F(ViewPaint, DrawingWiderThanASheetPrintsInTiles)
{
    // Bounds ending 20 inches to the right on a sheet 8 inches wide: 3 sheets across.
    doc.AddElement(std::make_unique<EPath>(150000, 1000, 200000, 2000, 1), false);
    const TestFolder folderScratch("calquerix-tiles-test");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    auto printer = plat::gdi::PrinterDC::ForPdfFile((folder / "tiles.pdf").string(), 100, 8.0, 10.0);
    EXPECT_EQ(view.PrintDocument(*printer, false), 3);
    printer.reset();
    std::filesystem::remove_all(folder);

    // "Rééchelle et imprime": one sheet, the elements given back unchanged.
    const IRect before = doc.GetDocumentBounds(true, true);
    auto single = plat::gdi::PrinterDC::ForPdfFile((folder / "one.pdf").string(), 100, 8.0, 10.0);
    std::filesystem::create_directories(folder);
    view.rescalePrint = 1;
    EXPECT_EQ(view.PrintDocument(*single, false), 1);
    const IRect after = doc.GetDocumentBounds(true, true);
    EXPECT_NEAR(after.left, before.left, 2);
    EXPECT_NEAR(after.right, before.right, 2);
    single.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(ViewPaint, FullDisplayPrintsTheSameTilesAndGivesTheElementsBack)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // A filled rectangle across the edge between the first and the second sheet.
    auto path = std::make_unique<EPath>(60000, 20000, 100000, 40000, 1);
    path->m_pen = {plat::gdi::pen::Solid, 0, 0, Black};
    path->m_brush = {plat::gdi::brush::Solid, Black, 0};
    doc.AddElement(std::move(path), false);
    const IRect before = doc.GetDocumentBounds(true, true);

    const TestFolder folderScratch("calquerix-full-display");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    const auto print = [&](bool fullDisplay, const char* name) {
        FullDisplayMode = fullDisplay;
        const std::filesystem::path pdf = folder / name;
        {
            auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.0, 10.0);
            EXPECT_EQ(view.PrintDocument(*printer, false), 2);
        }
        FullDisplayMode = false;
        std::vector<QImage> pages;
        for (int page = 1; page <= 2; ++page) {
            const std::filesystem::path prefix = folder / (std::string(name) + std::to_string(page));
            const std::string command = "pdftoppm -r 50 -png -f " + std::to_string(page) + " -l " +
                                        std::to_string(page) + " -singlefile '" + pdf.string() + "' '" +
                                        prefix.string() + "' 2>/dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0);
            pages.emplace_back(QString::fromStdString(prefix.string() + ".png"));
        }
        return pages;
    };
    const std::vector<QImage> moved = print(true, "full");
    EXPECT_EQ(doc.GetDocumentBounds(true, true), before);
    const std::vector<QImage> plain = print(false, "plain");
    for (std::size_t page = 0; page < 2; ++page) {
        ASSERT_FALSE(moved[page].isNull());
        ASSERT_EQ(moved[page].size(), plain[page].size());
        int dark = 0, differing = 0;
        for (int y = 0; y < plain[page].height(); ++y)
            for (int x = 0; x < plain[page].width(); ++x) {
                const bool a = qGray(plain[page].pixel(x, y)) < 128;
                dark += a;
                differing += a != (qGray(moved[page].pixel(x, y)) < 128);
            }
        EXPECT_GT(dark, 1000) << "page " << page + 1;
        EXPECT_LT(differing, dark / 50 + 1) << "page " << page + 1;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ViewPaint, PrintingTheSelectionPrintsItAloneAndLeavesThePageAsItWas)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // Two filled squares of one inch, one (selected) 1 inch and one 5 inches from the left
    // edge, both 2 inches above the paper's lower edge.
    std::vector<SElem*> squares;
    for (int32_t left : {10000, 50000}) {
        auto path = std::make_unique<EPath>(left, 20000, left + 10000, 30000, 1);
        path->m_pen = {plat::gdi::pen::Solid, 0, 0, Black};
        path->m_brush = {plat::gdi::brush::Solid, Black, 0};
        squares.push_back(path.get());
        doc.AddElement(std::move(path), false);
    }
    squares[0]->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const IRect before = doc.GetDocumentBounds(true, true);

    const TestFolder folderScratch("calquerix-print-selection");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    // The full display moves what is printed to the sheet: the page's own elements stay put.
    for (bool fullDisplay : {false, true}) {
        SCOPED_TRACE(fullDisplay);
        const std::filesystem::path pdf = folder / (fullDisplay ? "full.pdf" : "plain.pdf");
        FullDisplayMode = fullDisplay;
        {
            auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 300, 8.5, 11.0);
            EXPECT_EQ(view.PrintDocument(*printer, true), 1);
        }
        FullDisplayMode = false;
        const QImage page = RenderPdfPage(pdf);
        ASSERT_FALSE(page.isNull());
        const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        EXPECT_TRUE(dark(150, 850));
        EXPECT_FALSE(dark(550, 850));

        std::vector<SElem*> kept;
        for (auto& element : doc.elements)
            kept.push_back(element.get());
        EXPECT_EQ(kept, squares);
        for (std::size_t i = 0; i < squares.size(); ++i) {
            EXPECT_EQ(squares[i]->m_deleted, 0);
            EXPECT_EQ(squares[i]->IsSelected(), i == 0);
        }
        EXPECT_EQ(doc.GetDocumentBounds(true, true), before);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ViewPaint, PrintedShadowDarkensWhatLiesUnderIt)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto filled = [](int32_t l, int32_t b, int32_t r, int32_t t, plat::gdi::Color colour) {
        auto path = std::make_unique<EPath>(l, b, r, t, 1);
        path->m_pen = {plat::gdi::pen::Solid, 0, 0, colour};
        path->m_brush = {plat::gdi::brush::Solid, colour, 0};
        return path;
    };
    // A grey bar from 3 to 5 inches across and 1 to 3 inches up; above it in the list a black
    // square of one inch at (1, 3) inches whose light shadow lies 1.5 inches right and down,
    // half over the paper and half over the bar.
    doc.AddElement(filled(30000, 10000, 50000, 30000, 0x808080), false);
    auto source = filled(10000, 30000, 20000, 40000, Black);
    doc.AddElement(std::make_unique<CShadow>(source.get(), 15000, -15000, 0xC0C0C0), false);
    ASSERT_TRUE(doc.HasSpecialElements());

    const TestFolder folderScratch("calquerix-print-shadow");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path pdf = folder / "shadow.pdf";
    {
        auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 300, 8.5, 11.0);
        ASSERT_EQ(view.PrintDocument(*printer, false), 1);
    }
    EXPECT_FALSE(SpecialOutput.valid) << "the page picture lives for the job only";
    const QImage page = RenderPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    const auto grey = [&](double x, double y) {
        return qGray(page.pixel(int(x * 100), int(1100 - y * 100)));
    };
    struct Case {
        const char* what;
        double x, y; // inches from the paper's lower-left corner
        int low, high;
    };
    // On paper the shadow has its own colour; over the bar it takes its complement off the
    // bar's grey (128 - 63).
    const Case cases[] = {
        {"source", 1.5, 3.5, 0, 40},
        {"shadow over paper", 2.75, 2.0, 175, 210},
        {"shadow over the bar", 3.25, 2.0, 45, 85},
        {"bar alone", 4.5, 2.0, 115, 140},
        {"bar beside the shadow", 3.25, 1.25, 115, 140},
        {"paper", 2.75, 0.75, 245, 255},
    };
    for (const Case& c : cases) {
        const int value = grey(c.x, c.y);
        EXPECT_GE(value, c.low) << c.what;
        EXPECT_LE(value, c.high) << c.what;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
