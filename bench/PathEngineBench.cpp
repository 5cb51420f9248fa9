// The path engine on traced-logo sizes: loading, self-crossings and loops of a long
// self-crossing outline.

#include "elements/EPath.h"
#include "elements/PathEngineConversion.h"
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
        // The two radii add up to at most 360000, so both coordinates fit easily in 32 bits; at t
        // = 0 the node is (360000, 0).
        const int32_t x = static_cast<int32_t>(300000.0 * std::cos(t) + 60000.0 * std::cos(41.0 * t));
        const int32_t y = static_cast<int32_t>(300000.0 * std::sin(t) - 60000.0 * std::sin(41.0 * t));
        path->m_kinds.push_back(i == 0 ? 0 : 1);
        path->m_points.push_back({x, y});
    }
    // The ring is closed by repeating the first point as one more line node, so a count of 20000
    // gives 20001 entries. Kinds and points are parallel lists and must grow together.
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
        LoadFromPath(reference, *outline, 1.0, 1, false, 0);
        // The crossings are sought in a copy, because ExtractLoops still needs the loaded path as
        // its reference afterwards. Loading and copying are both inside the timed loop.
        DoubleChemin source(reference);
        DoubleChemin crossed;
        crossed.clockwise = reference.clockwise;
        crossings = source.ComputeIntersections(crossed);
        EnginePathList paths;
        ExtractLoops(crossed, 0, paths, 200, reference, 1, 1);
        loops = paths.size();
        nodes = reference.nodes.size();
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["crossings"] = crossings;
    state.counters["loops"] = static_cast<double>(loops);
}

// A closed gear of 2500 square teeth, 10,000 line nodes with a right-angle corner at each:
// every outer corner gets a join.
std::unique_ptr<EPath> MakeGearOutline()
{
    constexpr int teeth = 2500;
    constexpr double radius = 800000.0;
    constexpr double height = 1000.0;
    auto path = std::make_unique<EPath>();
    auto add = [&](double r, double t) {
        // The kind has to be pushed before the point: the test for an empty list gives 0 to the
        // first node only, and with the pushes swapped no node would get it.
        path->m_kinds.push_back(path->m_points.empty() ? 0 : 1);
        path->m_points.push_back(
            {static_cast<int32_t>(r * std::cos(t)), static_cast<int32_t>(r * std::sin(t))});
    };
    for (int k = 0; k < teeth; ++k) {
        const double t0 = 2.0 * BenchPi * k / teeth;
        // A tooth takes half of its step, so teeth and gaps are equally wide: pi / 2500 * 800000
        // is about 1005 units, close to the height of 1000.
        const double t1 = t0 + BenchPi / teeth;
        add(radius, t0);
        add(radius + height, t0);
        add(radius + height, t1);
        // The floor of the gap is not added here; it is the line from this node to the first node
        // of the next tooth, or to the closing point after the last one.
        add(radius, t1);
    }
    path->m_kinds.push_back(1);
    path->m_points.push_back(path->m_points.front());
    path->Recalc(0);
    return path;
}

// A contour: offset outside with the join kind of the argument (0 miter, 1 miter cut flat,
// 2 round arcs, 3 curves), then the offset's own crossings resolved into loops.
void OffsetOutline(benchmark::State& state)
{
    const std::unique_ptr<EPath> outline = MakeGearOutline();
    DoubleChemin loaded;
    LoadFromPath(loaded, *outline, 1.0, 1, false, 0);
    loaded.RotateStart(loaded.FindTopmostNode());
    loaded.clockwise = outline->m_clockwise;
    const int distance = 300;
    const int kind = static_cast<int>(state.range(0));
    // Kind 0 gives mode 1 with a miter extra of 600, kind 1 mode 1 with -1, kind 2 mode 2 with
    // join style 0, and kind 3 mode 2 with join style 1.
    const int mode = kind >= 2 ? 2 : 1;
    const double miterExtra = kind == 0 ? 2.0 * distance : -1.0;
    const int joinStyle = kind == 3 ? 1 : 0;
    std::size_t offsetNodes = 0;
    std::size_t loops = 0;
    for (auto _ : state) {
        DoubleChemin source(loaded);
        DoubleChemin offset;
        source.BuildOffset(0, offset, distance, mode, miterExtra, joinStyle);
        // Node numbers carry on from the source's counter, read after BuildOffset has run, and are
        // handed on to the crossed path below.
        offset.nextNodeId = source.nextNodeId + 1;
        offset.StaggerNodes();
        offset.RotateStart(offset.FindTopmostNode());
        DoubleChemin crossed;
        crossed.clockwise = offset.clockwise;
        crossed.nextNodeId = offset.nextNodeId;
        EnginePathList paths;
        // Two nodes or fewer enclose no area; the path list then stays empty and the loop count is
        // 0.
        if (offset.nodes.size() > 2) {
            offset.ComputeIntersections(crossed);
            ExtractLoops(crossed, 0, paths, distance, loaded, 1, 1);
        }
        offsetNodes = offset.nodes.size();
        loops = paths.size();
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["offsetNodes"] = static_cast<double>(offsetNodes);
    state.counters["loops"] = static_cast<double>(loops);
}

} // namespace

BENCHMARK(LoadCrossAndExtractLoops)->Arg(20000)->Unit(benchmark::kMillisecond);
// Both ends of the range are included, so this runs four times, once for each join kind.
BENCHMARK(OffsetOutline)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
