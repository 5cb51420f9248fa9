// Painting a page of lettering-sized paths into the view's back buffer: closed paths of 50
// nodes about an inch tall, 9,500 x 5,800 units apart. The page of 100,000 nodes is a sign of
// 48 x 24 inches; pages of 10,000 and 1,000,000 nodes hold as many letters at the same
// spacing, on a page grown to fit them. A full repaint at fit-page zoom (outlines, filled,
// without antialiasing), at 8x zoom, the first and the second repaint just after a zoom
// change, a repaint while a letter is dragged, and the strip a scroll by 10 % of the window
// uncovers.
//
// Each benchmark reports the wall time of a paint (Time), the processor time of the thread
// that starts it (CPU) and that of every painting thread (all_threads_ms). Run it under
// `taskset -c 0,1` for a machine of two cores, `taskset -c 0` for one. The page is painted
// once before the timing: a repaint finds what the elements kept from the paint before, and
// (Settle) the painter has made in idle time what it keeps for the page's zoom, as when the
// user has stopped zooming.

#include "BenchApplication.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>

// Found at run time, so that the same benchmark runs with painter libraries that keep no
// pixels (LD_LIBRARY_PATH).
namespace plat::gdi {
void MakeNotedPixels() __attribute__((weak));
}

namespace {

constexpr int ClientWidth = 1600;
constexpr int ClientHeight = 1000;
constexpr int PaintNodesPerPath = 50;
constexpr int32_t PaintColumnStep = 9500;
constexpr int32_t PaintRowStep = 5800;

// A letter-like closed outline: a wobbly ring of 50 nodes, about 0.8 inch across.
std::unique_ptr<EPath> PaintedLetter(int32_t centreX, int32_t centreY, int seed)
{
    PointList points;
    std::vector<int32_t> kinds;
    for (int i = 0; i < PaintNodesPerPath; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / (PaintNodesPerPath - 1);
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

struct PaintedPage {
    SDoc doc;
    SView view{&doc};
    std::unique_ptr<plat::gdi::DC> buffer;
    int nodes = 0;

    explicit PaintedPage(int nodeCount) : nodes(nodeCount)
    {
        // Columns and rows in the proportion of the 48 x 24 inch sign's 50 x 40 letters.
        const int letters = nodeCount / PaintNodesPerPath;
        const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(letters * 50.0 / 40.0))));
        const int rows = (letters + columns - 1) / columns;
        doc.pageWidth = columns * PaintColumnStep + 5000;
        doc.pageHeight = rows * PaintRowStep + 8000;
        int seed = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns && seed < letters; ++column)
                doc.AddElement(
                    PaintedLetter(5000 + column * PaintColumnStep, 5000 + row * PaintRowStep, seed++), false);
        view.SetClientSize(ClientWidth, ClientHeight);
        view.firstShowPending = 0;
        buffer = plat::gdi::DC::CreateRaster(ClientWidth, ClientHeight);
        FitPage();
    }
    void FitPage() { view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false); }
    // Zooms to fit-page and to a hair smaller in turn, so that no two paints in a row are at
    // one zoom.
    void ToggleZoom()
    {
        if (zoomedOut)
            FitPage();
        else
            view.ZoomToRect({-doc.pageWidth / 200, -doc.pageHeight / 200, doc.pageWidth + doc.pageWidth / 200,
                             doc.pageHeight + doc.pageHeight / 200},
                            false);
        zoomedOut = !zoomedOut;
    }
    bool zoomedOut = false;
    // As the window paints: clipped to the area to paint (the whole window, or the strip).
    void Paint(const IRect* strip = nullptr)
    {
        const IRect area = strip ? *strip : IRect{0, 0, ClientWidth, ClientHeight};
        buffer->SelectClipRgn(nullptr);
        buffer->IntersectClipRect(area.left, area.top, area.right, area.bottom);
        buffer->FillSolidRect(area, 0xA0A0A0);
        view.OnPrepareDC(*buffer);
        view.OnDraw(*buffer);
    }
    void SetClosed(int32_t closed)
    {
        for (auto& element : doc.elements)
            static_cast<EPath&>(*element).m_closed = closed;
    }
};

// What the painter makes after a paint is made (when it makes anything).
void Settle()
{
    if (&plat::gdi::MakeNotedPixels)
        plat::gdi::MakeNotedPixels();
}

PaintedPage& ThePage(int nodes = 100000)
{
    BenchApplication();
    // Kept to the end of the process, as the application is: a view closing at exit writes
    // its settings to a profile that may already be gone.
    static auto* pages = new std::map<int, std::unique_ptr<PaintedPage>>;
    auto& page = (*pages)[nodes];
    if (!page)
        page = std::make_unique<PaintedPage>(nodes);
    return *page;
}

// The processor time of every painting thread, per paint: what the paint costs when the
// machine's cores are busy with other work.
// The processor time of every thread per iteration, from `spent` in all.
void AllThreadsSpent(benchmark::State& state, std::clock_t spent)
{
    const double milliseconds = 1000.0 * static_cast<double>(spent) / CLOCKS_PER_SEC;
    state.counters["all_threads_ms"] =
        state.iterations() > 0 ? milliseconds / static_cast<double>(state.iterations()) : 0.0;
}

void AllThreadsTime(benchmark::State& state, std::clock_t start)
{
    AllThreadsSpent(state, std::clock() - start);
}

// A full repaint at fit-page zoom of the page of state.range(0) nodes, the letters outlined
// (range(1) = 0) or closed and filled with their colour as well (range(1) = 1).
void RepaintFitPage(benchmark::State& state)
{
    PaintedPage& page = ThePage(static_cast<int>(state.range(0)));
    page.FitPage();
    page.SetClosed(static_cast<int32_t>(state.range(1)));
    page.Paint();
    Settle();
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    state.counters["nodes"] = page.nodes;
    AllThreadsTime(state, start);
    page.SetClosed(0);
}
BENCHMARK(RepaintFitPage)
    ->ArgNames({"nodes", "filled"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A full repaint at a zoom the page was not painted at just before: the zoom goes back and
// forth between fit-page and a hair smaller, so every paint is the first at its zoom.
void RepaintAfterZoomChange(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.SetClosed(static_cast<int32_t>(state.range(0)));
    page.FitPage();
    page.Paint();
    page.zoomedOut = false;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        page.ToggleZoom();
        page.Paint();
    }
    AllThreadsTime(state, start);
    page.SetClosed(0);
}
BENCHMARK(RepaintAfterZoomChange)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The second full repaint at a zoom the page was not painted at before the first: what the
// painter does after a paint has not been done yet (the paints follow each other at once).
void RepaintSecondAfterZoomChange(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.SetClosed(static_cast<int32_t>(state.range(0)));
    page.FitPage();
    page.Paint();
    page.zoomedOut = false;
    std::clock_t second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.ToggleZoom();
        page.Paint();
        state.ResumeTiming();
        const std::clock_t start = std::clock();
        page.Paint();
        second += std::clock() - start;
    }
    AllThreadsSpent(state, second);
    page.SetClosed(0);
}
BENCHMARK(RepaintSecondAfterZoomChange)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the painter does after a paint at a new zoom, in idle time: the making of the pixels
// it keeps for the page (timed alone, started at once instead of after the pause it waits for).
void MakeKeptPixels(benchmark::State& state)
{
    if (!&plat::gdi::MakeNotedPixels) {
        state.SkipWithError("the painter keeps no pixels");
        return;
    }
    PaintedPage& page = ThePage(static_cast<int>(state.range(0)));
    page.SetClosed(static_cast<int32_t>(state.range(1)));
    page.FitPage();
    page.Paint();
    page.zoomedOut = false;
    std::clock_t making = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.ToggleZoom();
        page.Paint();
        state.ResumeTiming();
        const std::clock_t start = std::clock();
        Settle();
        making += std::clock() - start;
    }
    AllThreadsSpent(state, making);
    // What all kept pixels take, this page's among them.
    using HeldBytes = std::size_t (*)();
    if (auto held =
            reinterpret_cast<HeldBytes>(dlsym(RTLD_DEFAULT, "_ZN4plat3gdi12FillCoverage9HeldBytesEv")))
        state.counters["kept_mb"] = static_cast<double>(held()) / (1 << 20);
    page.SetClosed(0);
}
BENCHMARK(MakeKeptPixels)
    ->ArgNames({"nodes", "filled"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A full repaint at fit-page zoom while one letter in the middle of the page is dragged: it
// moves by a few pixels between paints.
void RepaintWhileDragging(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.SetClosed(static_cast<int32_t>(state.range(0)));
    page.FitPage();
    page.Paint();
    Settle();
    auto& dragged = static_cast<EPath&>(
        **std::next(page.doc.elements.begin(), static_cast<std::ptrdiff_t>(page.doc.elements.size() / 2)));
    int32_t step = 3 * PaintColumnStep / 100;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (IPoint& point : dragged.m_points)
            point.x += step;
        dragged.Recalc(0);
        step = -step;
        page.Paint();
    }
    AllThreadsTime(state, start);
    page.SetClosed(0);
}
BENCHMARK(RepaintWhileDragging)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the "Drawing" preference off: outlines without antialiasing.
void RepaintFitPageWithoutAntialiasing(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.FitPage();
    EditSettings().AntialiasFlag = false;
    page.Paint();
    Settle();
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    AllThreadsTime(state, start);
    EditSettings().AntialiasFlag = true;
}
BENCHMARK(RepaintFitPageWithoutAntialiasing)->Unit(benchmark::kMillisecond);

void RepaintZoom8x(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.FitPage();
    const IRect visible{page.doc.pageWidth * 7 / 16, page.doc.pageHeight * 7 / 16,
                        page.doc.pageWidth * 9 / 16, page.doc.pageHeight * 9 / 16};
    page.view.ZoomToRect(visible, false);
    page.Paint();
    Settle();
    const std::clock_t start = std::clock();
    for (auto _ : state)
        page.Paint();
    AllThreadsTime(state, start);
}
BENCHMARK(RepaintZoom8x)->Unit(benchmark::kMillisecond);

void ScrollTenPercent(benchmark::State& state)
{
    PaintedPage& page = ThePage();
    page.FitPage();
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
