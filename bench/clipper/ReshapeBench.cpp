// Reshaping a 100,000-node traced outline: simplify, smoothing with corner keeping and the
// knife offset, and, in the same run, Clipper1 simplifying and cleaning the same polygon.

#include "elements/EPath.h"
#include "settings/ModelSettings.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>

namespace {

constexpr int NodeCount = 100000;
// The tracer's pixel: every node lies on this grid, as a traced bitmap's outline does.
constexpr int32_t Pixel = 20;

// A closed wavy outline about 20 inches across, its nodes snapped to the pixel grid.
const PointList& TracedOutline()
{
    static const PointList outline = [] {
        PointList points;
        points.reserve(NodeCount + 1);
        for (int i = 0; i < NodeCount; ++i) {
            const double a = 2.0 * 3.141592653589793 * i / NodeCount;
            const double r = 100000.0 * (1.0 + 0.25 * std::sin(7.0 * a) + 0.05 * std::sin(61.0 * a));
            const auto snap = [](double v) { return static_cast<int32_t>(std::lround(v / Pixel)) * Pixel; };
            points.push_back({snap(r * std::cos(a)), snap(r * std::sin(a))});
        }
        points.push_back(points.front());
        return points;
    }();
    return outline;
}

std::unique_ptr<EPath> OutlinePath()
{
    auto path = std::make_unique<EPath>();
    path->m_points = TracedOutline();
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

ClipperLib::Path OutlinePolygon()
{
    ClipperLib::Path polygon;
    const PointList& points = TracedOutline();
    polygon.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        polygon.emplace_back(points[i].x, points[i].y);
    return polygon;
}

// Times `change` on a fresh copy of the outline each round.
template <typename Change> void RunOnOutline(benchmark::State& state, Change change)
{
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto path = OutlinePath();
        state.ResumeTiming();
        change(*path);
        kept = path->m_points.size();
        benchmark::DoNotOptimize(path->m_points.data());
    }
    state.counters["nodes_out"] = static_cast<double>(kept);
}

void SimplifyOutline(benchmark::State& state)
{
    EditSettings().arcTolerance = 32;
    EditSettings().segmentTolerance = 30;
    RunOnOutline(state, [](EPath& path) { path.Simplify(true, true, true); });
}

void SmoothOutline(benchmark::State& state)
{
    RunOnOutline(state, [](EPath& path) { path.SmoothKeepingCorners(6, true); });
}

void KnifeOffsetOutline(benchmark::State& state)
{
    RunOnOutline(state, [](EPath& path) {
        uint8_t knifeState = 1;
        path.ApplyKnifeOffset(100.0, knifeState);
    });
}

// Clipper1's simplification: the polygon with its self-crossings resolved.
void ClipperSimplifyPolygon(benchmark::State& state)
{
    const ClipperLib::Path polygon = OutlinePolygon();
    std::size_t kept = 0;
    for (auto _ : state) {
        ClipperLib::Paths result;
        ClipperLib::SimplifyPolygon(polygon, result, ClipperLib::pftNonZero);
        kept = result.empty() ? 0 : result.front().size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["nodes_out"] = static_cast<double>(kept);
}

// Clipper1's point reduction (near and collinear points) at its own default distance.
void ClipperCleanPolygon(benchmark::State& state)
{
    const ClipperLib::Path polygon = OutlinePolygon();
    std::size_t kept = 0;
    for (auto _ : state) {
        ClipperLib::Path result;
        ClipperLib::CleanPolygon(polygon, result);
        kept = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["nodes_out"] = static_cast<double>(kept);
}

} // namespace

BENCHMARK(SimplifyOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(KnifeOffsetOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperSimplifyPolygon)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperCleanPolygon)->Unit(benchmark::kMillisecond);
