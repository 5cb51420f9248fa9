// The engraving fill and the contour of a word: "SIGN" in a bold face (Arial, found as
// Liberation Sans Bold) set 2 inches wide and 1 inch high. The fill runs inside the letters with
// a 0.01 inch tool in each style that hatches; the contour grows the word by 0.05 inch, side by
// side with the reference library's polygon offset (Clipper 1, round joins) of the same
// outlines. The reference library is used here only; the program never links it.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/PathList.h"
#include "pathops/EngraveFill.h"
#include "platform/gdi/GdiTypes.h"
#include "view/SView.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t Tool = 100;        // 0.01 inch
constexpr double Distance = 500.0;   // 0.05 inch
constexpr int32_t WordWidth = 20000; // 2 inches
constexpr int32_t WordHeight = 10000;

void StartApplication()
{
    static int argc = 1;
    static char name[] = "clipper_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// The letters' outlines, stretched to fill the 2 x 1 inch box at the origin.
const PathList& Word()
{
    static const PathList outlines = [] {
        StartApplication();
        plat::gdi::FontRecord bold{};
        bold.weight = 700;
        ETextLine line;
        line.SetText("SIGN", 1.0, 0, 0, nullptr, nullptr, "Arial", 1, bold, 0);
        PathList made;
        line.ConvertToPaths(nullptr, nullptr, made);
        IRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const auto& path : made)
            for (IPoint p : path->m_points) {
                box.left = std::min(box.left, p.x);
                box.right = std::max(box.right, p.x);
                box.top = std::min(box.top, p.y);
                box.bottom = std::max(box.bottom, p.y);
            }
        const double sx = static_cast<double>(WordWidth) / (box.right - box.left);
        const double sy = static_cast<double>(WordHeight) / (box.bottom - box.top);
        // Polylines, as the fill and the contour builder take them.
        PathList flat;
        for (auto& path : made) {
            for (IPoint& p : path->m_points)
                p = {static_cast<int32_t>((p.x - box.left) * sx), static_cast<int32_t>((p.y - box.top) * sy)};
            path->Recalc(0);
            flat.push_back(path->CreatePathCopy(0, 100));
            flat.back()->Recalc(0);
        }
        return flat;
    }();
    return outlines;
}

std::size_t CountNodes(const PathList& paths)
{
    std::size_t nodes = 0;
    for (const auto& path : paths)
        nodes += path->m_points.size();
    return nodes;
}

// A page holding the word's outlines, selected.
struct Page {
    SDoc doc;
    SView view{&doc};
    Page()
    {
        for (const auto& outline : Word()) {
            auto copy = std::unique_ptr<EPath>(static_cast<EPath*>(outline->Clone().release()));
            copy->Select(true);
            doc.AddElement(std::move(copy), false);
        }
        doc.RecomputeSelectionKinds(doc.elements);
    }
};

void EngraveWord(benchmark::State& state, EngraveStyle style)
{
    StartApplication();
    std::size_t made = 0, nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>();
        const std::size_t before = page->doc.elements.size();
        state.ResumeTiming();
        page->doc.EngraveSelection(&page->view, EngraveSide::Inside, Tool, 0, style, 0.05, 1, 0xFF);
        state.PauseTiming();
        made = page->doc.elements.size() - before;
        nodes = 0;
        for (auto& element : page->doc.elements)
            if (auto* path = dynamic_cast<EPath*>(element.get()))
                nodes += path->m_points.size();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["wordNodes"] = static_cast<double>(CountNodes(Word()));
    state.counters["newPaths"] = static_cast<double>(made);
    state.counters["pageNodes"] = static_cast<double>(nodes);
}

// The word grown by the distance: outer outlines move out, counters shrink.
void ContourWord(benchmark::State& state)
{
    const PathList& word = Word();
    std::vector<bool> outer;
    for (std::size_t k = 0; k < word.size(); ++k) {
        int holders = 0;
        for (std::size_t j = 0; j < word.size(); ++j)
            if (j != k && word[k]->IsStartPointInside(word[j].get()))
                ++holders;
        outer.push_back(holders % 2 == 0);
    }
    std::size_t contours = 0, nodes = 0;
    for (auto _ : state) {
        PathList results;
        for (std::size_t k = 0; k < word.size(); ++k)
            SDoc::ContourPath(*word[k], 0, Distance, 0.0, outer[k], !outer[k], false, 2, 0.0, 1, -1, results);
        contours = results.size();
        nodes = CountNodes(results);
        state.PauseTiming();
        results.clear();
        state.ResumeTiming();
    }
    state.counters["wordNodes"] = static_cast<double>(CountNodes(word));
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["resultNodes"] = static_cast<double>(nodes);
}

// The reference: the word's outlines offset together, round joins.
void ClipperContourWord(benchmark::State& state)
{
    ClipperLib::Paths subjects;
    for (const auto& outline : Word()) {
        ClipperLib::Path polygon;
        for (IPoint p : outline->m_points)
            polygon.emplace_back(p.x, p.y);
        subjects.push_back(std::move(polygon));
    }
    std::size_t contours = 0, nodes = 0;
    for (auto _ : state) {
        ClipperLib::ClipperOffset offset(2.0, 1.0);
        offset.AddPaths(subjects, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths solution;
        offset.Execute(solution, Distance);
        contours = solution.size();
        nodes = 0;
        for (const auto& path : solution)
            nodes += path.size();
        benchmark::DoNotOptimize(solution.data());
    }
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["resultNodes"] = static_cast<double>(nodes);
}

} // namespace

BENCHMARK_CAPTURE(EngraveWord, SSweep, EngraveStyle::SSweep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngraveWord, Line, EngraveStyle::Line)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngraveWord, Island, EngraveStyle::Island)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourWord)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperContourWord)->Unit(benchmark::kMillisecond);
