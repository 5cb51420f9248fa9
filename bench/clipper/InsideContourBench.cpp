// The inner offset contour against a reference polygon offset (Clipper 1's ClipperOffset),
// side by side on the same outlines in one run: lettering of about 10,000 nodes (ring-shaped
// letters of 120 nodes) and star-shaped outlines whose hollow corners are sharp, so that their
// mitres run across the room left inside, at 0.05 and 0.2 inch, mitred and round.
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
using benchoutlines::TracedRing;

// The contour page's default mitre limit.
constexpr double MitreLimit = 10500.0;

EPath::PathList Rings()
{
    EPath::PathList made;
    std::size_t nodes = 0;
    for (int letter = 0; nodes < 10000; ++letter) {
        made.push_back(MakeOutline(
            TracedRing(120, (letter % 10) * 8000.0, (letter / 10) * 9000.0, 3000.0, letter % 10), true));
        nodes += made.back()->m_points.size();
    }
    return made;
}

// Stars of 5 to 12 points, their hollow corners at a fifth of their radius.
EPath::PathList Stars()
{
    EPath::PathList made;
    for (int star = 0; star < 40; ++star) {
        const int points = 5 + star % 8;
        const double cx = (star % 8) * 30000.0, cy = (star / 8) * 30000.0, r = 12000.0;
        PointList outline;
        for (int k = 0; k < 2 * points; ++k) {
            const double angle = 3.141592653589793 * k / points;
            const double reach = k % 2 == 0 ? r : r * 0.2;
            outline.push_back({static_cast<int32_t>(cx + reach * std::cos(angle)),
                               static_cast<int32_t>(cy + reach * std::sin(angle))});
        }
        outline.push_back(outline.front());
        made.push_back(MakeOutline(outline, star % 2 == 0));
    }
    return made;
}

const EPath::PathList& Input(int which)
{
    static const EPath::PathList rings = Rings();
    static const EPath::PathList stars = Stars();
    return which == 0 ? rings : stars;
}

// state.range: input (0 rings, 1 stars), corner (0 mitre, 2 round), distance.
void RunInsideContour(benchmark::State& state)
{
    const EPath::PathList& input = Input(static_cast<int>(state.range(0)));
    const int32_t corner = static_cast<int32_t>(state.range(1));
    const double distance = static_cast<double>(state.range(2));
    std::size_t contours = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<EPath>> results;
        for (const auto& outline : input)
            SDoc::ContourPath(*outline, 0, distance, corner == 0 ? MitreLimit : 0.0, false, true, false,
                              corner, 0.0, 1, -1, results);
        contours = results.size();
        state.PauseTiming();
        results.clear();
        state.ResumeTiming();
    }
    state.counters["contours"] = static_cast<double>(contours);
}

void RunClipperInsideOffset(benchmark::State& state)
{
    const EPath::PathList& input = Input(static_cast<int>(state.range(0)));
    const bool round = state.range(1) == 2;
    const double distance = static_cast<double>(state.range(2));
    std::vector<ClipperLib::Path> subjects;
    for (const auto& outline : input) {
        ClipperLib::Path polygon;
        for (std::size_t i = 0; i + 1 < outline->m_points.size(); ++i)
            polygon.emplace_back(outline->m_points[i].x, outline->m_points[i].y);
        subjects.push_back(std::move(polygon));
    }
    std::size_t contours = 0;
    for (auto _ : state) {
        contours = 0;
        for (const auto& subject : subjects) {
            ClipperLib::ClipperOffset offset((distance + MitreLimit) / distance, 0.5);
            offset.AddPath(subject, round ? ClipperLib::jtRound : ClipperLib::jtMiter,
                           ClipperLib::etClosedPolygon);
            ClipperLib::Paths solution;
            offset.Execute(solution, -distance);
            contours += solution.size();
            benchmark::DoNotOptimize(solution.data());
        }
    }
    state.counters["contours"] = static_cast<double>(contours);
}

// The same cases for both sides: {figure, corner kind, distance}.
void InsideCases(benchmark::internal::Benchmark* bench)
{
    bench->Args({0, 0, 500})->Args({0, 2, 500})->Args({1, 0, 500})->Args({1, 0, 2000})->Args({1, 2, 2000});
    bench->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(RunInsideContour)->Apply(InsideCases);
BENCHMARK(RunClipperInsideOffset)->Apply(InsideCases);
