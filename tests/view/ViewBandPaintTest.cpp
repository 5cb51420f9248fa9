// A busy page painted in bands by several threads gives the very pixels of a paint by one
// thread, whatever the elements crossing the bands' edges.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/SGradient.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "support/BandPaint.h"
#include "support/PathBuilders.h"
#include "view/SView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// A ring of 40 nodes, open or closed, with the pen and brush given.
std::unique_ptr<EPath> Ring(int32_t cx, int32_t cy, int32_t radius, bool closed, plat::gdi::PenRecord pen,
                            plat::gdi::BrushRecord brush)
{
    PointList points;
    std::vector<int32_t> kinds;
    for (int i = 0; i < 40; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / 40.0;
        const double r = radius * (1.0 + 0.25 * std::sin(5 * a));
        points.push_back(
            {cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
        kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
    }
    auto path = std::make_unique<EPath>();
    path->SetPolyData(kinds, points);
    path->m_closed = closed ? 1 : 0;
    path->m_pen = pen;
    path->m_brush = brush;
    path->Recalc(0);
    return path;
}

class ViewBandPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.pageWidth = 64000;
        doc.pageHeight = 48000;
        doc.pageColour = 0xFFFFFF;
        view.SetClientSize(Width, Height);
        view.firstShowPending = 0;
        view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false);
    }
    void FillPage()
    {
        // Overlapping rings of every kind, many of them across the bands' edges: thin and wide
        // pens, dashes, open outlines, elements that do not print (they show a marker).
        int seed = 0;
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 16; ++column, ++seed) {
                const uint32_t colour = 0x103050u * static_cast<uint32_t>(seed % 7) + 0x204000u;
                plat::gdi::PenRecord pen{plat::gdi::pen::Solid, seed % 5 == 0 ? 400 : 20, 0,
                                         colour ^ 0xFFFFFFu};
                if (seed % 11 == 0)
                    pen.style = plat::gdi::pen::Dash;
                const plat::gdi::BrushRecord brush{
                    seed % 3 == 0 ? plat::gdi::brush::Null : plat::gdi::brush::Solid, colour, 0};
                auto ring = Ring(2000 + column * 4000, 2000 + row * 3900, 2600, seed % 4 != 1, pen, brush);
                if (seed % 13 == 0)
                    ring->m_printable = 0;
                doc.AddElement(std::move(ring), false);
            }
    }
    // The window's paint, clipped to the area to paint as the window clips it.
    QImage PaintInBands()
    {
        auto dc = plat::gdi::DC::CreateRaster(Width, Height, plat::gdi::MakeColor(128, 128, 128));
        dc->IntersectClipRect(0, 0, Width, Height);
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        return plat::gdi::ImageOf(*dc)->copy();
    }
    // What the paint does on one thread: the page, then the elements in list order, clipped to
    // the area to paint as the window clips it.
    QImage PaintOnOneThread()
    {
        auto dc = plat::gdi::DC::CreateRaster(Width, Height, plat::gdi::MakeColor(128, 128, 128));
        dc->IntersectClipRect(0, 0, Width, Height);
        view.OnPrepareDC(*dc);
        dc->SetROP2(plat::gdi::rop::CopyPen);
        view.DrawPage(*dc);
        const IRect client{0, 0, Width, Height};
        doc.DrawListPass(1, &view, dc.get(), client);
        doc.DrawListPass(2, &view, dc.get(), client);
        return plat::gdi::ImageOf(*dc)->copy();
    }
    SDoc doc;
    SView view{&doc};
};

TEST_F(ViewBandPaint, BandsGiveThePixelsOfOneThread)
{
    FillPage();
    const QImage single = PaintOnOneThread();
    for (int run = 0; run < 3; ++run) {
        const QImage banded = PaintInBands();
        ASSERT_EQ(banded.size(), single.size());
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                differing += banded.pixel(x, y) != single.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "run " << run;
    }
    // The page is really painted: the elements cover a good part of it.
    int coloured = 0;
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4)
            coloured +=
                (single.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && (single.pixel(x, y) & 0xFFFFFF) != 0x808080;
    EXPECT_GT(coloured, Width * Height / 16 / 4);
}

TEST_F(ViewBandPaint, AnElementThatNeedsOneThreadKeepsThePaintOnOne)
{
    FillPage();
    // A gradient-filled element shares drawing state: the whole page is painted by one thread,
    // and still the same.
    auto gradient = Ring(30000, 24000, 8000, true, {plat::gdi::pen::Solid, 20, 0, 0},
                         {plat::gdi::brush::Solid, 0x00FF00, 0});
    gradient->m_gradientFlag = 1;
    doc.AddElement(std::move(gradient), false);
    EXPECT_FALSE([&] {
        auto dc = plat::gdi::DC::CreateRaster(Width, Height);
        view.OnPrepareDC(*dc);
        return view.DrawElementsInBands(*dc, {0, 0, Width, Height});
    }());
}

TEST_F(ViewBandPaint, ABusyPageOfPlainPathsIsPaintedInBands)
{
    FillPage();
    if (UsableProcessors() < 2)
        GTEST_SKIP() << "one processor";
    auto dc = plat::gdi::DC::CreateRaster(Width, Height);
    view.OnPrepareDC(*dc);
    EXPECT_TRUE(view.DrawElementsInBands(*dc, {0, 0, Width, Height}));
    // A short strip is not worth the threads.
    EXPECT_FALSE(view.DrawElementsInBands(*dc, {0, 0, Width, 40}));
}

} // namespace

namespace {

// Selected paths show their node markers with the construction points: markers inverted into
// what lies under them, later paths blending over them, nodes on the bands' edges; the page
// looks as painted by one thread.
TEST_F(ViewBandPaint, SelectedPathsShowTheirNodesAsOnOneThread)
{
    FillPage();
    int index = 0;
    for (auto& element : doc.elements)
        element->m_selected = index++ % 3 == 0 ? 1 : 0;
    for (const bool construction : {false, true}) {
        view.showConstruction = construction;
        EXPECT_EQ(CountDifferingPixels(PaintWindow(view, Width, Height, false),
                                       PaintWindow(view, Width, Height, true)),
                  0)
            << "construction points " << construction;
    }
    // The markers do show.
    view.showConstruction = false;
    const QImage without = PaintWindow(view, Width, Height, true);
    view.showConstruction = true;
    EXPECT_GT(CountDifferingPixels(PaintWindow(view, Width, Height, true), without), 1000);
}

// Paths filled with bands of colour through their outline (linear, circular and rectangular
// gradients, turned or not) among the rings, with curves, an arc, and pens from a hairline to
// forty pixels, many across the bands' edges: painted in bands, the page looks as painted by
// one thread.
TEST_F(ViewBandPaint, GradientFilledPathsArePaintedInBandsAsOnOneThread)
{
    FillPage();
    const int32_t pens[] = {20, 300, 1500, 4000};
    const int32_t models[] = {0, 1, 4};
    for (int k = 0; k < 18; ++k) {
        const int32_t x = 3000 + (k % 6) * 10500, y = 4000 + (k / 6) * 15000 + (k % 2) * 4000;
        auto blob =
            MakeSegmentPath({x, y},
                            {{PathBezier, {{x + 3000, y - 4000}, {x + 9000, y - 2000}, {x + 8000, y + 3000}}},
                             {PathLineTo, {{x + 6000, y + 7000}}},
                             {PathBezier, {{x + 4000, y + 9000}, {x - 2000, y + 8000}, {x, y}}}},
                            true);
        if (k % 5 == 4)
            blob = MakeSegmentPath(
                {x, y}, {{PathLineTo, {{x + 8000, y}}}, {PathArc, {{x + 4000, y}, {0, 0}, {x, y}}}}, true);
        blob->m_pen = {plat::gdi::pen::Solid, pens[k % 4], 0, plat::gdi::MakeColor(20, 20, 90)};
        blob->m_brush = {plat::gdi::brush::Solid, plat::gdi::MakeColor(200, 200, 40), 0};
        blob->m_gradientFlag = 1;
        blob->m_gradient = std::make_unique<SGradient>();
        blob->m_gradient->model = models[k % 3];
        blob->m_gradient->angle = (k * 35) % 360;
        blob->m_gradient->stops = {{0.0, 0x0000FF, 0}, {50.0, 0x00FF00, 0}, {100.0, 0xFF0000, 0}};
        doc.AddElement(std::move(blob), false);
    }
    if (UsableProcessors() >= 2) {
        auto dc = plat::gdi::DC::CreateRaster(Width, Height);
        view.OnPrepareDC(*dc);
        EXPECT_TRUE(view.DrawElementsInBands(*dc, {0, 0, Width, Height}));
    }
    const QImage single = PaintWindow(view, Width, Height, true);
    EXPECT_EQ(CountDifferingPixels(PaintWindow(view, Width, Height, false), single), 0);
    // The gradients show.
    for (auto& element : doc.elements)
        static_cast<EPath&>(*element).m_gradientFlag = 0;
    EXPECT_GT(CountDifferingPixels(PaintWindow(view, Width, Height, true), single), 5000);
}

} // namespace
