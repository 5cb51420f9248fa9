// The outer offset contour against a reference polygon offset (Clipper 1's ClipperOffset, round
// joins), side by side on the same outlines in one run: a traced outline of 100,000 nodes and
// lettering of 200 ring-shaped letters, both at 0.05 inch (500 document units).
// The reference library is used here only; the program never links it.

#include "document/SDoc.h"
#include "elements/EPath.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double BenchPi = 3.141592653589793;
constexpr double Distance = 500.0; // 0.05 inch
// The reference's largest distance between an arc and its chords, in document units: about
// what the engine's round joins keep at this distance.
constexpr double ReferenceArcTolerance = 2.5;

std::unique_ptr<EPath> MakeOutline(const PointList& points, bool clockwise)
{
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_points.push_back(points.front());
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    if ((path->m_clockwise != 0) != clockwise)
        path->Reverse();
    return path;
}

// A traced-looking outline of `count` nodes round a circle: a slow wave and a pixel-size ripple.
PointList TracedRing(int count, double centreX, double centreY, double radius, double phase)
{
    PointList points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * BenchPi * i / count;
        const double r = radius * (1.0 + 0.02 * std::sin(7.0 * t + phase)) + 40.0 * ((i * 7919) % 5 - 2);
        points.push_back({static_cast<int32_t>(centreX + r * std::cos(t)),
                          static_cast<int32_t>(centreY + r * std::sin(t))});
    }
    return points;
}

struct ContourInput {
    EPath::PathList outlines;
    std::size_t nodes = 0;
};

void Add(ContourInput& input, std::unique_ptr<EPath> path)
{
    input.nodes += path->m_points.size();
    input.outlines.push_back(std::move(path));
}

const ContourInput& Traced100k()
{
    static const ContourInput input = [] {
        ContourInput made;
        const int count = 100000;
        Add(made, MakeOutline(TracedRing(count, 0, 0, 150.0 * count / (2.0 * BenchPi), 0.0), true));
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
                Add(made, MakeOutline(TracedRing(120, letter * 8000.0, word * 9000.0, 3000.0, letter), true));
        return made;
    }();
    return input;
}

void RunContour(benchmark::State& state, const ContourInput& (*make)())
{
    const ContourInput& input = make();
    std::size_t contours = 0, nodes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<EPath>> results;
        for (const auto& outline : input.outlines)
            SDoc::ContourPath(*outline, 0, Distance, 0.0, true, false, false, 2, 0.0, 1, -1, results);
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

void RunClipperOffset(benchmark::State& state, const ContourInput& (*make)())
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
            ClipperLib::ClipperOffset offset(2.0, ReferenceArcTolerance);
            offset.AddPath(subject, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths solution;
            offset.Execute(solution, Distance);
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

BENCHMARK_CAPTURE(RunContour, Traced100k, Traced100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Traced100k, Traced100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunContour, Letters200, Letters200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipperOffset, Letters200, Letters200)->Unit(benchmark::kMillisecond);
