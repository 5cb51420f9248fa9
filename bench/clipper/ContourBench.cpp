// The outer offset contour against a reference polygon offset (Clipper 1's ClipperOffset, round
// joins), side by side on the same outlines in one run: a traced outline of 100,000 nodes and
// lettering of 200 ring-shaped letters, both at 0.05 inch (500 document units).
// The reference library is used here only; the program never links it.

#include "TracedOutlines.h"
#include "document/SDoc.h"
#include "elements/EPath.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using benchoutlines::MakeOutline;
using benchoutlines::RadiusFor;
using benchoutlines::TracedRing;

constexpr double ContourDistance = 500.0; // 0.05 inch

struct ContourInput {
    EPath::PathList outlines;
    std::size_t nodes = 0;
};

void AddContourInput(ContourInput& input, std::unique_ptr<EPath> path)
{
    input.nodes += path->m_points.size();
    input.outlines.push_back(std::move(path));
}

const ContourInput& ContourTraced100k()
{
    static const ContourInput input = [] {
        ContourInput made;
        const int count = 100000;
        AddContourInput(made, MakeOutline(TracedRing(count, 0, 0, RadiusFor(count), 0.0), true));
        return made;
    }();
    return input;
}

// 200 letters "o" (an outer outline of 120 nodes) in 20 words of 10, apart from one another.
const ContourInput& Letters200()
{
    static const ContourInput input = [] {
        ContourInput made;
        for (int word = 0; word < 20; ++word)
            for (int letter = 0; letter < 10; ++letter)
                AddContourInput(
                    made, MakeOutline(TracedRing(120, letter * 8000.0, word * 9000.0, 3000.0, letter), true));
        return made;
    }();
    return input;
}

// Letters "o" of 120 nodes in words of ten, as many as make about `nodes` nodes.
ContourInput LetteringOf(std::size_t nodes)
{
    ContourInput made;
    for (int letter = 0; made.nodes < nodes; ++letter)
        AddContourInput(made, MakeOutline(TracedRing(120, (letter % 10) * 8000.0, (letter / 10) * 9000.0,
                                                     3000.0, letter % 10),
                                          true));
    return made;
}
const ContourInput& ContourLetters10k()
{
    static const ContourInput input = LetteringOf(10000);
    return input;
}
const ContourInput& ContourLetters100k()
{
    static const ContourInput input = LetteringOf(100000);
    return input;
}
const ContourInput& ContourLetters1M()
{
    static const ContourInput input = LetteringOf(1000000);
    return input;
}

void RunContour(benchmark::State& state, const ContourInput& (*make)())
{
    const ContourInput& input = make();
    std::size_t contours = 0, nodes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<EPath>> results;
        for (const auto& outline : input.outlines)
            SDoc::ContourPath(*outline, 0, ContourDistance, 0.0, true, false, false, 2, 0.0, 1, -1, results);
        contours = results.size();
        nodes = 0;
        for (const auto& result : results)
            nodes += result->m_points.size();
        state.PauseTiming();
        results.clear();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(input.nodes);
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["resultNodes"] = static_cast<double>(nodes);
}

// `arcTolerance`: the reference's largest distance between a round join and its chords, in
// document units, chosen so that its contours hold about as many nodes as the engine's.
void RunClipperOffset(benchmark::State& state, const ContourInput& (*make)(), double arcTolerance)
{
    const ContourInput& input = make();
    // One offset per outline, as the contour command makes them.
    std::vector<ClipperLib::Path> subjects;
    for (const auto& outline : input.outlines) {
        ClipperLib::Path polygon;
        for (std::size_t i = 0; i + 1 < outline->m_points.size(); ++i)
            polygon.emplace_back(outline->m_points[i].x, outline->m_points[i].y);
        subjects.push_back(std::move(polygon));
    }
    std::size_t contours = 0, nodes = 0;
    for (auto _ : state) {
        contours = nodes = 0;
        for (const auto& subject : subjects) {
            ClipperLib::ClipperOffset offset(2.0, arcTolerance);
            offset.AddPath(subject, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths solution;
            offset.Execute(solution, ContourDistance);
            contours += solution.size();
            for (const auto& path : solution)
                nodes += path.size();
            benchmark::DoNotOptimize(solution.data());
        }
    }
    state.counters["nodes"] = static_cast<double>(input.nodes);
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["resultNodes"] = static_cast<double>(nodes);
}

} // namespace

BENCHMARK_CAPTURE(RunContour, Traced100k, ContourTraced100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Traced100k, ContourTraced100k, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunContour, Letters200, Letters200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Letters200, Letters200, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunContour, Letters10k, ContourLetters10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Letters10k, ContourLetters10k, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunContour, Letters100k, ContourLetters100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Letters100k, ContourLetters100k, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunContour, Letters1M, ContourLetters1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RunClipperOffset, Letters1M, ContourLetters1M, 0.5)->Unit(benchmark::kMillisecond);
