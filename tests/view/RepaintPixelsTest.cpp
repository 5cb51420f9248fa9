// The view's repaint keeps its pixels: a mixed page (lettering in Liberation Sans written with
// quick write, open and closed paths with curves and arcs, fills, pens of several widths and
// styles, a picture, the selection's XOR frame) and a busy page painted in bands give the very
// pixels recorded before the drawing kept anything between paints; and whatever an element
// keeps from one paint to the next follows every change of it, of the zoom and of undo.

#include "support/PathBuilders.h"
#include "support/PlainColours.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"
#include "view/ShippedLetteringTest.h"

#include "app/CCalquerixApp.h"
#include "dialogs/CColor.h"
#include "dialogs/SDlgFastTexte.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/window/CDlgPolice.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/FillCoverage.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "support/BandPaint.h"
#include "tools/GradientCommands.h"
#include "tools/STool.h"
#include "tools/ToolList.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace gdi = plat::gdi;
using plat::ui::Dialog;

constexpr int ClientWidth = 1100;
constexpr int ClientHeight = 700;
constexpr gdi::Color PageGrey = gdi::MakeColor(128, 128, 128);

// FNV-1a over the colour of every pixel, row by row.
uint64_t PixelDigest(const QImage& image)
{
    uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t rgb = image.pixel(x, y) & 0xFFFFFFu;
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (rgb >> shift) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    return differing;
}

// A wobbly ring of letter size, open or closed.
std::unique_ptr<EPath> Ring(int32_t cx, int32_t cy, int32_t radius, int nodes, bool closed,
                            gdi::PenRecord pen, gdi::BrushRecord brush)
{
    PointList points;
    for (int i = 0; i < nodes; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / nodes;
        const double r = radius * (1.0 + 0.25 * std::sin(5 * a));
        points.push_back(
            {cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
    }
    auto path = MakePolyline(points, closed);
    path->m_pen = pen;
    path->m_brush = brush;
    path->Recalc(0);
    return path;
}

class RepaintPixels : public ShippedLetteringTest {
protected:
    RepaintPixels() : ShippedLetteringTest("calquerix-repaint") {}
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        EditSettings().currentBrushColour = gdi::MakeColor(20, 60, 160);
        doc.pageWidth = 100000;
        doc.pageHeight = 60000;
        doc.pageColour = White;
        view.SetClientSize(ClientWidth, ClientHeight);
        view.firstShowPending = 0;
        FitPage();
    }
    void FitPage() { view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false); }

    // Liberation Sans at the height typed in the font dialog, then a word written with quick
    // write, as a user letters a sign.
    void WriteLettering(const std::string& text, const std::string& height)
    {
        ChooseFont("", "Liberation Sans", height);
        QuickWrite(text, gdi::MakeColor(200, 30, 30));
    }

    // Everything a sign holds besides its lettering, each kind of drawing once.
    void AddMixedElements()
    {
        // An open curve with a hairline pen, and one with a wide pen.
        auto curve =
            MakeSegmentPath({5000, 20000}, {{PathBezier, {{12000, 32000}, {20000, 8000}, {28000, 22000}}},
                                            {PathLineTo, {{33000, 15000}}},
                                            {PathBezier, {{36000, 10000}, {42000, 30000}, {47000, 18000}}}});
        curve->m_pen = {gdi::pen::Solid, 0, 0, gdi::MakeColor(0, 0, 0)};
        curve->m_brush = {gdi::brush::Null, 0, 0};
        doc.AddElement(std::move(curve), false);
        auto wide =
            MakeSegmentPath({5000, 4000}, {{PathBezier, {{15000, 12000}, {25000, 0}, {35000, 9000}}}});
        wide->m_pen = {gdi::pen::Solid, 600, 0, gdi::MakeColor(0, 140, 60)};
        wide->m_brush = {gdi::brush::Null, 0, 0};
        doc.AddElement(std::move(wide), false);
        // A closed arc shape, filled, with a medium pen.
        auto arc = MakeSegmentPath(
            {60000, 20000},
            {{PathLineTo, {{75000, 20000}}}, {PathArc, {{67500, 20000}, {0, 0}, {60000, 20000}}}}, true);
        arc->m_pen = {gdi::pen::Solid, 150, 0, gdi::MakeColor(0, 0, 120)};
        arc->m_brush = {gdi::brush::Solid, gdi::MakeColor(250, 200, 40), 0};
        doc.AddElement(std::move(arc), false);
        // Closed rings: filled and outlined, filled without a pen, a dashed outline, an open ring.
        doc.AddElement(Ring(85000, 45000, 6000, 60, true, {gdi::pen::Solid, 40, 0, gdi::MakeColor(90, 0, 90)},
                            {gdi::brush::Solid, gdi::MakeColor(120, 220, 255), 0}),
                       false);
        doc.AddElement(Ring(85000, 20000, 5000, 45, true, {gdi::pen::Null, 0, 0, 0},
                            {gdi::brush::Solid, gdi::MakeColor(255, 120, 0), 0}),
                       false);
        doc.AddElement(Ring(60000, 45000, 5000, 40, true, {gdi::pen::Dash, 20, 0, gdi::MakeColor(0, 0, 0)},
                            {gdi::brush::Null, 0, 0}),
                       false);
        doc.AddElement(Ring(45000, 45000, 4000, 30, false,
                            {gdi::pen::Solid, 80, 0, gdi::MakeColor(200, 0, 0)},
                            {gdi::brush::Solid, gdi::MakeColor(0, 200, 0), 0}),
                       false);
        // A picture: red with a blue top row.
        auto picture = std::make_unique<EBitmap>();
        plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 100, 50, 24), plat::imaging::status::Success);
        plat::imaging::FillBitmap(bitmap, gdi::MakeColor(255, 0, 0));
        for (int32_t x = 0; x < 100; ++x)
            bitmap.SetPixelColor(x, 0, gdi::MakeColor(0, 0, 255));
        picture->m_imageData->imagePixelSize = {100, 50};
        picture->SetPlacementRect({8000, 40000, 28000, 50000});
        doc.AddElement(std::move(picture), false);
    }

    void BuildMixedPage()
    {
        WriteLettering("ENSEIGNE", "1.2");
        AddMixedElements();
        // The arc shape picked with the selection tool's rectangle: the XOR frame and handles
        // over it.
        SetCurrentTool(&view, nullptr, SelectionToolId, true);
        const IRect pick = view.DocRectToClient({55000, 15000, 80000, 30000});
        doc.SelectInRect(&view, NormalizedRect(pick.left, pick.top, pick.right, pick.bottom), 0);
        doc.RefreshSelection(&view);
    }

    void BuildBusyPage()
    {
        int seed = 0;
        for (int row = 0; row < 14; ++row)
            for (int column = 0; column < 22; ++column, ++seed) {
                const uint32_t colour = 0x103050u * static_cast<uint32_t>(seed % 7) + 0x204000u;
                gdi::PenRecord pen{gdi::pen::Solid, seed % 5 == 0 ? 300 : 20, 0, colour ^ 0xFFFFFFu};
                if (seed % 11 == 0)
                    pen.style = gdi::pen::Dash;
                const gdi::BrushRecord brush{seed % 3 == 0 ? gdi::brush::Null : gdi::brush::Solid, colour, 0};
                doc.AddElement(Ring(2500 + column * 4500, 2500 + row * 4200, 2800, 40 + seed % 20,
                                    seed % 4 != 1, pen, brush),
                               false);
            }
    }

    QImage Paint()
    {
        auto dc = gdi::DC::CreateRaster(ClientWidth, ClientHeight, PageGrey);
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        return gdi::ImageOf(*dc)->copy();
    }
    // The digest; a picture that is not the one expected is kept in the temporary folder for
    // a look.
    uint64_t DigestOf(const QImage& image, const std::string& name, uint64_t expected)
    {
        const uint64_t digest = PixelDigest(image);
        if (digest != expected) {
            const auto path = std::filesystem::temp_directory_path() / ("repaint-" + name + ".png");
            image.save(QString::fromStdString(path.string()));
            ADD_FAILURE() << name << " differs; painted into " << path.string();
        }
        return digest;
    }
    // The page at its zoom against the picture recorded with MixedPageFitDigest. Qt fills
    // letters this large from their outlines, and the shading of their edges can move by a
    // level or two with the sizes of the same face it drew before in the process: inside the
    // lettering's box each colour may lie within a few levels of the picture, elsewhere every
    // pixel is the picture's.
    void MatchesMixedFit(const QImage& image, const std::string& name)
    {
        constexpr int EdgeShading = 8;
        const QImage recorded(QString::fromStdString(MixedFitPicture()));
        ASSERT_FALSE(recorded.isNull()) << MixedFitPicture();
        ASSERT_EQ(recorded.size(), image.size()) << name;
        const SElem& lettering = *doc.elements.front();
        const IRect box = view.DocRectToClient(lettering.m_bounds);
        const int left = std::min(box.left, box.right) - 2, right = std::max(box.left, box.right) + 2;
        const int top = std::min(box.top, box.bottom) - 2, bottom = std::max(box.top, box.bottom) + 2;
        int outside = 0, beyondShading = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = recorded.pixel(x, y);
                if ((a & 0xFFFFFFu) == (b & 0xFFFFFFu))
                    continue;
                if (x < left || x > right || y < top || y > bottom)
                    ++outside;
                else if (std::abs(qRed(a) - qRed(b)) > EdgeShading || std::abs(qGreen(a) - qGreen(b)) > EdgeShading ||
                         std::abs(qBlue(a) - qBlue(b)) > EdgeShading)
                    ++beyondShading;
            }
        if (outside != 0 || beyondShading != 0) {
            const auto path = std::filesystem::temp_directory_path() / ("repaint-" + name + ".png");
            image.save(QString::fromStdString(path.string()));
            ADD_FAILURE() << name << ": " << outside << " pixels differ outside the lettering, " << beyondShading
                          << " inside it by more than its edges' shading; painted into " << path.string();
        }
    }
    static std::string MixedFitPicture()
    {
        return std::string(CALQUERIX_FIXTURES_DIR) + "/repaint/mixed-fit.png";
    }
};

// Digests of the pixels painted before the elements kept their drawing between paints, on
// Debian 12's Qt 6.4 and FreeType; the page at its zoom is also kept as a picture
// (fixtures/repaint/mixed-fit.png), the one whose digest is MixedPageFitDigest.
constexpr uint64_t MixedPageFitDigest = 10947143366124294336ull;
constexpr uint64_t MixedPageZoomedDigest = 16656953022761526915ull;
constexpr uint64_t BusyPageDigest = 6351098794159192262ull;

TEST_F(RepaintPixels, AMixedPageKeepsItsPixelsAtEveryZoomAndRepaint)
{
    BuildMixedPage();
    ASSERT_EQ(doc.elements.size(), 9u);
    ASSERT_NE(doc.selTracker, nullptr) << "the selection shows its frame";

    EXPECT_EQ(PixelDigest(QImage(QString::fromStdString(MixedFitPicture()))), MixedPageFitDigest)
        << "the recorded picture";
    const QImage fit = Paint();
    MatchesMixedFit(fit, "mixed-fit");
    // The second paint draws from what the first one kept.
    EXPECT_EQ(DifferingPixels(Paint(), fit), 0);

    view.ZoomToRect({50000, 10000, 80000, 30000}, false);
    const QImage zoomed = Paint();
    DigestOf(zoomed, "mixed-zoomed", MixedPageZoomedDigest);
    EXPECT_EQ(DifferingPixels(Paint(), zoomed), 0);

    FitPage();
    EXPECT_EQ(DifferingPixels(Paint(), fit), 0) << "back at the page's zoom";
}

TEST_F(RepaintPixels, ABusyPagePaintedInBandsKeepsItsPixels)
{
    BuildBusyPage();
    // Clipped as the window paints: in bands, or on one thread where one processor is all
    // there is.
    const QImage first = PaintWindow(view, ClientWidth, ClientHeight, false);
    DigestOf(first, "busy", BusyPageDigest);
    EXPECT_EQ(DifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, false), first), 0);
}

// Each change made after a paint shows in the next one exactly as in a first paint of the
// changed page.
TEST_F(RepaintPixels, WhatAnElementKeepsFollowsEveryChangeOfIt)
{
    struct Change {
        const char* what;
        std::function<void(SDoc&, SView&)> apply;
    };
    auto arcShape = [](SDoc& d) { return static_cast<EPath*>(std::next(d.elements.begin(), 3)->get()); };
    const Change changes[] = {
        {"moved with the selection", [](SDoc& d, SView&) { d.MoveSelection(0, 0, 1500, -800, true); }},
        {"moved, then the move undone",
         [&](SDoc& d, SView& v) {
             arcShape(d)->m_pen.width = 400;
             d.MoveSelection(0, 0, 4000, 3000, true);
             d.Undo(&v, nullptr);
         }},
        {"a node moved",
         [&](SDoc& d, SView&) {
             EPath* path = arcShape(d);
             path->m_points[1].y += 3000;
             path->Recalc(0);
         }},
        {"opened", [&](SDoc& d, SView&) { arcShape(d)->m_closed = 0; }},
        {"a wider pen", [&](SDoc& d, SView&) { arcShape(d)->m_pen.width = 700; }},
        {"another fill", [&](SDoc& d, SView&) { arcShape(d)->m_brush.color = gdi::MakeColor(0, 90, 0); }},
        {"turned by a matrix",
         [&](SDoc& d, SView&) {
             Matrice turn;
             turn.SetRotation(2.0);
             arcShape(d)->ApplyMatrix(turn, 0);
         }},
        {"zoomed in",
         [](SDoc&, SView& v) {
             v.ZoomToRect({40000, 5000, 90000, 35000}, false);
         }},
    };
    BuildMixedPage();
    // The selection tool's frame belongs to the tool, not to the elements compared here.
    doc.selTracker.reset();
    SDoc::ElemList original;
    SDoc::CloneListDeep(doc.elements, original, false);
    auto load = [&](SDoc& d) {
        d.elements.clear();
        SDoc::ElemList copies;
        SDoc::CloneListDeep(original, copies, false);
        for (auto& element : copies) {
            element->m_selected = 0;
            d.AddElementNoUndo(std::move(element));
        }
        arcShape(d)->m_selected = 1;
    };
    for (const Change& change : changes) {
        load(doc);
        FitPage();
        const QImage painted = Paint(); // what the elements keep is made here
        change.apply(doc, view);
        const QImage repainted = Paint();

        // The same page made again, changed before any paint of it.
        SDoc fresh;
        fresh.pageWidth = doc.pageWidth;
        fresh.pageHeight = doc.pageHeight;
        fresh.pageColour = doc.pageColour;
        load(fresh);
        SView freshView{&fresh};
        freshView.SetClientSize(ClientWidth, ClientHeight);
        freshView.firstShowPending = 0;
        freshView.ZoomToRect({0, 0, fresh.pageWidth, fresh.pageHeight}, false);
        change.apply(fresh, freshView);
        auto dc = gdi::DC::CreateRaster(ClientWidth, ClientHeight, PageGrey);
        freshView.OnPrepareDC(*dc);
        freshView.OnDraw(*dc);
        const QImage expected = gdi::ImageOf(*dc)->copy();

        EXPECT_GT(DifferingPixels(painted, expected), 0) << change.what << ": the change shows";
        EXPECT_EQ(DifferingPixels(repainted, expected), 0) << change.what;
    }
}

// The busy page, part of it picked with the selection tool and given a circular gradient from
// the gradient command, the editor answered as a user answers it: painted in bands, it looks
// as painted by one thread.
TEST_F(RepaintPixels, GradientsGivenFromTheMenuArePaintedInBandsAsOnOneThread)
{
    using plat::ui::Dialog;
    BuildBusyPage();
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    const IRect pick = view.DocRectToClient({0, 0, doc.pageWidth / 2, doc.pageHeight});
    doc.SelectInRect(&view, NormalizedRect(pick.left, pick.top, pick.right, pick.bottom), 0);
    int chosen = 0;
    Dialog::SetModalRunner(Dialog::RunnerFor<CColor>([](CColor& editor) {
        editor.OnInitDialog();
        editor.SetDlgItemText(CColor::IDC_ANGLE, "30");
        editor.Item<QComboBox>(CColor::IDC_MODEL)->setCurrentIndex(CColor::Circular);
        editor.OnOK();
        return int(Dialog::IDOK);
    }));
    ASSERT_TRUE(view.RunCommand(cmd::GradientSelection));
    Dialog::SetModalRunner(nullptr);
    for (auto& element : doc.elements)
        chosen += static_cast<EPath&>(*element).m_gradientFlag == 1 ? 1 : 0;
    EXPECT_GT(chosen, 50) << "the shapes picked have their gradient";
    doc.DeselectAllElements();
    doc.selTracker.reset();

    const QImage single = PaintWindow(view, ClientWidth, ClientHeight, true);
    if (UsableProcessors() >= 2) {
        auto dc = gdi::DC::CreateRaster(ClientWidth, ClientHeight);
        view.OnPrepareDC(*dc);
        EXPECT_TRUE(view.DrawElementsInBands(*dc, {0, 0, ClientWidth, ClientHeight}));
    }
    EXPECT_EQ(CountDifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, false), single), 0);
    // The gradients show.
    for (auto& element : doc.elements)
        static_cast<EPath&>(*element).m_gradientFlag = 0;
    EXPECT_GT(CountDifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, true), single), 5000);
}

// The pixels the painter keeps for the page's zoom, made after a paint (as in the idle time
// after the user stopped zooming) and laid by the next ones, give the very pixels of a paint
// that lays none: the mixed page at its zoom and zoomed, by one thread and in bands (clipped
// as the window paints), and the busy page in bands.
TEST_F(RepaintPixels, PixelsKeptAfterAPaintAreLaidAsPainted)
{
    BuildMixedPage();
    const std::size_t before = gdi::FillCoverage::HeldBytes();
    const QImage fit = Paint();
    MatchesMixedFit(fit, "mixed-fit");
    const QImage window = PaintWindow(view, ClientWidth, ClientHeight, true);
    gdi::MakeNotedPixels();
    EXPECT_GT(gdi::FillCoverage::HeldBytes(), before) << "nothing was kept";
    MatchesMixedFit(Paint(), "mixed-fit-laid");
    EXPECT_EQ(DifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, true), window), 0) << "one thread";
    gdi::MakeNotedPixels();
    EXPECT_EQ(DifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, true), window), 0) << "one thread";
    EXPECT_EQ(DifferingPixels(PaintWindow(view, ClientWidth, ClientHeight, false), window), 0) << "in bands";

    view.ZoomToRect({50000, 10000, 80000, 30000}, false);
    DigestOf(Paint(), "mixed-zoomed", MixedPageZoomedDigest);
    gdi::MakeNotedPixels();
    DigestOf(Paint(), "mixed-zoomed-laid", MixedPageZoomedDigest);
    FitPage();
    MatchesMixedFit(Paint(), "mixed-fit-again");
    gdi::MakeNotedPixels();
    MatchesMixedFit(Paint(), "mixed-fit-again-laid");

    doc.DeselectAllElements();
    doc.selTracker.reset();
    doc.elements.clear();
    BuildBusyPage();
    PaintWindow(view, ClientWidth, ClientHeight, false);
    gdi::MakeNotedPixels();
    DigestOf(PaintWindow(view, ClientWidth, ClientHeight, false), "busy-laid", BusyPageDigest);
    gdi::MakeNotedPixels();
    DigestOf(PaintWindow(view, ClientWidth, ClientHeight, false), "busy-laid-again", BusyPageDigest);
}

// A ring of many nodes, close together on the screen at the page's zoom (ten to the pixel),
// filled and outlined by a hairline, painted (as the view paints, and as the window paints
// through its clip) as the painter draws the same ring from every node under the view's own
// transform; zoomed in, where each node is pixels from the next, and back at the page's zoom,
// the same.
TEST_F(RepaintPixels, ADenseOutlinePaintsAsEveryNodeOfItAtEveryZoom)
{
    constexpr int Nodes = 20000;
    PointList points;
    for (int i = 0; i < Nodes; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / Nodes;
        const double r = 25000.0 * (1.0 + 0.15 * std::sin(7 * a) + 0.05 * std::sin(91 * a));
        points.push_back({50000 + static_cast<int32_t>(r * std::cos(a)), 30000 + static_cast<int32_t>(r * std::sin(a))});
    }
    points.push_back(points.front());
    auto ring = MakePolyline(points, true);
    ring->m_pen = {gdi::pen::Solid, 0, 0, gdi::MakeColor(0, 0, 0)};
    ring->m_brush = {gdi::brush::Solid, gdi::MakeColor(40, 120, 220), 0};
    ring->Recalc(0);
    const QColor fill(40, 120, 220);

    // The page alone, then the ring drawn over it from every node.
    auto reference = [&] {
        SDoc::ElementList held;
        held.splice(held.end(), doc.elements);
        QImage image = Paint();
        doc.elements.splice(doc.elements.end(), held);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double sx = view.scaleX, sy = view.scaleY;
        // The painter's antialiased drawing samples pixels at their centres.
        painter.setTransform(QTransform(1.0 / sx, 0.0, 0.0, -1.0 / sy, -view.originX / sx,
                                        view.clientBottom + view.originY / sy) *
                             QTransform::fromTranslate(0.5, 0.5));
        QPolygonF polygon;
        for (const IPoint& p : points)
            polygon << QPointF(p.x, p.y);
        QPainterPath outline;
        outline.addPolygon(polygon);
        outline.closeSubpath();
        QPen pen(Qt::black, 1.0);
        pen.setCosmetic(true);
        painter.strokePath(outline, pen);
        painter.fillPath(outline, fill);
        return image;
    };
    // The pixels whose colour is off by more than a third of the range in any channel.
    auto farOff = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const bool off = std::abs(qRed(p) - qRed(q)) > 85 || std::abs(qGreen(p) - qGreen(q)) > 85 ||
                                 std::abs(qBlue(p) - qBlue(q)) > 85;
                count += off ? 1 : 0;
            }
        return count;
    };
    doc.AddElement(std::move(ring), false);
    ASSERT_GT(view.scaleX, 50.0) << "the nodes are about ten to the pixel";

    const struct {
        const char* zoom;
        IRect area;
    } zooms[] = {
        {"the page", {0, 0, 100000, 60000}},
        {"zoomed in on the edge", {72000, 25000, 78000, 29000}},
        {"the page again", {0, 0, 100000, 60000}},
    };
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.zoom);
        view.ZoomToRect(zoom.area, false);
        const QImage expected = reference();
        const QImage painted = Paint();
        ASSERT_EQ(painted.size(), expected.size());
        EXPECT_EQ(farOff(painted, expected), 0) << "one thread";
        EXPECT_EQ(farOff(PaintWindow(view, ClientWidth, ClientHeight, false), expected), 0) << "through the clip";
        EXPECT_LT(DifferingPixels(painted, expected), 0.01 * ClientWidth * ClientHeight);
    }
}

} // namespace
