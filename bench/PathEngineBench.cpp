// The path engine on traced-logo sizes: loading, self-crossings and loops of a long
// self-crossing outline.

#include "elements/EPath.h"
#include "geometry/pathengine/DoubleChemin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr double BenchPi = 3.141592653589793;

// A closed outline of `count` line nodes winding round a circle with 41 small loops: every loop
// crosses itself and its neighbours.
std::unique_ptr<EPath> MakeLoopedOutline(int count)
{
    auto path = std::make_unique<EPath>();
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * BenchPi * i / count;
        const int32_t x = static_cast<int32_t>(300000.0 * std::cos(t) + 60000.0 * std::cos(41.0 * t));
        const int32_t y = static_cast<int32_t>(300000.0 * std::sin(t) - 60000.0 * std::sin(41.0 * t));
        path->m_kinds.push_back(i == 0 ? 0 : 1);
        path->m_points.push_back({x, y});
    }
    path->m_kinds.push_back(1);
    path->m_points.push_back(path->m_points.front());
    path->Recalc(0);
    return path;
}

void LoadCrossAndExtractLoops(benchmark::State& state)
{
    const std::unique_ptr<EPath> outline = MakeLoopedOutline(static_cast<int>(state.range(0)));
    int crossings = 0;
    std::size_t loops = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        DoubleChemin reference;
        reference.LoadFromPath(*outline, 1.0, 1, false, 0);
        DoubleChemin source(reference);
        DoubleChemin crossed;
        crossed.clockwise = reference.clockwise;
        crossings = source.ComputeIntersections(crossed);
        DoubleChemin::PathList paths;
        crossed.ExtractLoops(0, paths, 200, reference, 1, 1);
        loops = paths.size();
        nodes = reference.nodes.size();
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["crossings"] = crossings;
    state.counters["loops"] = static_cast<double>(loops);
}

} // namespace

BENCHMARK(LoadCrossAndExtractLoops)->Arg(20000)->Unit(benchmark::kMillisecond);
