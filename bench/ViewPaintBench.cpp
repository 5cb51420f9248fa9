// Painting a page of lettering-sized paths into the view's back buffer: 100,000 path nodes
// in 2,000 closed paths of 50 nodes, a sign of 48 x 24 inches filled with letters about an
// inch tall. A full repaint at fit-page zoom and at 8x zoom, and the strip a scroll by 10 % of
// the window uncovers.

#include "app/AppSettings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "fonts/AntialiasFlag.h"
#include "platform/gdi/DC.h"
#include "view/SView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>

namespace {

constexpr int ClientWidth = 1600;
constexpr int ClientHeight = 1000;
constexpr int NodesPerPath = 50;
constexpr int PathCount = 2000; // 100,000 nodes

QApplication& App()
{
    static int argc = 1;
    static char name[] = "calquerix_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A letter-like closed outline: a wobbly ring of 50 nodes, about 0.8 inch across.
std::unique_ptr<EPath> Letter(int32_t centreX, int32_t centreY, int seed)
{
    PointList points;
    std::vector<int32_t> kinds;
    for (int i = 0; i < NodesPerPath; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / (NodesPerPath - 1);
        const double r = 4000.0 + 1200.0 * std::sin(a * (3 + seed % 4)) + 300.0 * std::cos(a * 7);
        points.push_back({centreX + static_cast<int32_t>(r * std::cos(a)),
                          centreY + static_cast<int32_t>(r * std::sin(a))});
        kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
    }
    auto path = std::make_unique<EPath>();
    path->SetPolyData(kinds, points);
    path->m_pen = {0, 30, 30, 0};
    path->m_brush = {0, static_cast<uint32_t>(0x2040C0 + seed * 37), 0};
    path->Recalc(0);
    return path;
}

struct Page {
    SDoc doc;
    SView view{&doc};
    std::unique_ptr<plat::gdi::DC> buffer;

    Page()
    {
        doc.pageWidth = 480000;
        doc.pageHeight = 240000;
        int seed = 0;
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 50; ++column)
                doc.AddElement(Letter(5000 + column * 9500, 5000 + row * 5800, seed++), false);
        view.SetClientSize(ClientWidth, ClientHeight);
        view.firstShowPending = 0;
        buffer = plat::gdi::DC::CreateRaster(ClientWidth, ClientHeight);
        view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false);
    }
    void Paint(const IRect* strip = nullptr)
    {
        buffer->SelectClipRgn(nullptr);
        if (strip)
            buffer->IntersectClipRect(strip->left, strip->top, strip->right, strip->bottom);
        buffer->FillSolidRect(strip ? *strip : IRect{0, 0, ClientWidth, ClientHeight}, 0xA0A0A0);
        view.OnPrepareDC(*buffer);
        view.OnDraw(*buffer);
    }
};

Page& ThePage()
{
    App();
    static Page page;
    return page;
}

// The processor time of every painting thread, per paint: what the paint costs when the
// machine's cores are busy with other work.
void AllThreadsTime(benchmark::State& state, std::clock_t start)
{
    const double milliseconds = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["all_threads_ms"] =
        state.iterations() > 0 ? milliseconds / static_cast<double>(state.iterations()) : 0.0;
}

void RepaintFitPage(benchmark::State& state)
{
    Page& page = ThePage();
    page.view.ZoomToRect({0, 0, page.doc.pageWidth, page.doc.pageHeight}, false);
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    state.counters["nodes"] = PathCount * NodesPerPath;
    AllThreadsTime(state, start);
}
BENCHMARK(RepaintFitPage)->Unit(benchmark::kMillisecond);

// The same with the "Drawing" preference off: outlines without antialiasing.
void RepaintFitPageWithoutAntialiasing(benchmark::State& state)
{
    Page& page = ThePage();
    page.view.ZoomToRect({0, 0, page.doc.pageWidth, page.doc.pageHeight}, false);
    AntialiasFlag = false;
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    AllThreadsTime(state, start);
    AntialiasFlag = true;
}
BENCHMARK(RepaintFitPageWithoutAntialiasing)->Unit(benchmark::kMillisecond);

// The letters closed, so that each is filled with its colour as well as outlined.
void RepaintFitPageFilled(benchmark::State& state)
{
    Page& page = ThePage();
    page.view.ZoomToRect({0, 0, page.doc.pageWidth, page.doc.pageHeight}, false);
    auto closeAll = [&](int32_t closed) {
        for (auto& element : page.doc.elements)
            static_cast<EPath&>(*element).m_closed = closed;
    };
    closeAll(1);
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    AllThreadsTime(state, start);
    closeAll(0);
}
BENCHMARK(RepaintFitPageFilled)->Unit(benchmark::kMillisecond);

void RepaintZoom8x(benchmark::State& state)
{
    Page& page = ThePage();
    page.view.ZoomToRect({0, 0, page.doc.pageWidth, page.doc.pageHeight}, false);
    const IRect visible{page.doc.pageWidth * 7 / 16, page.doc.pageHeight * 7 / 16,
                        page.doc.pageWidth * 9 / 16, page.doc.pageHeight * 9 / 16};
    page.view.ZoomToRect(visible, false);
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    AllThreadsTime(state, start);
}
BENCHMARK(RepaintZoom8x)->Unit(benchmark::kMillisecond);

void ScrollTenPercent(benchmark::State& state)
{
    Page& page = ThePage();
    page.view.ZoomToRect({0, 0, page.doc.pageWidth, page.doc.pageHeight}, false);
    const int32_t strip = ClientWidth / 10;
    const IRect uncovered{ClientWidth - strip, 0, ClientWidth, ClientHeight};
    int direction = 1;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        // The buffer's pixels move; only the uncovered strip is painted.
        page.view.originX += direction * static_cast<int32_t>(strip * page.view.scaleX);
        page.Paint(&uncovered);
        direction = -direction;
    }
    AllThreadsTime(state, start);
}
BENCHMARK(ScrollTenPercent)->Unit(benchmark::kMillisecond);

} // namespace
