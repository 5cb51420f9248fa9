// The weld of abutting squares (a grid, each square's edges lying on its neighbours' edges)
// against the reference polygon union (Clipper 1) on the same outlines: 10 x 10 and 30 x 30
// squares (and 60 x 60), which weld into one outline; and 30 x 30 squares in a shuffled order.
// The reference library is used here only; the program never links it.

#include "ClipperUnion.h"
#include "TracedOutlines.h"
#include "elements/EPath.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

EPath::PathList Grid(int n)
{
    EPath::PathList squares;
    constexpr int32_t Side = 1000;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            const int32_t x = column * Side, y = row * Side;
            squares.push_back(benchoutlines::MakeOutline(
                {{x, y}, {x, y + Side}, {x + Side, y + Side}, {x + Side, y}}, true));
        }
    return squares;
}

// The grid's squares in a shuffled order (the same every run).
EPath::PathList ShuffledGrid(int n)
{
    EPath::PathList squares = Grid(n);
    std::shuffle(squares.begin(), squares.end(), std::mt19937(69));
    return squares;
}

void WeldGrid(benchmark::State& state, const EPath::PathList& grid)
{
    std::size_t outlines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EPath::PathList outers, holes, welded, weldedHoles;
        for (const auto& square : grid)
            outers.emplace_back(static_cast<EPath*>(square->Clone().release()));
        state.ResumeTiming();
        EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles);
        outlines = welded.size() + weldedHoles.size();
        state.PauseTiming();
        welded.clear();
        state.ResumeTiming();
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}

void RunAbuttingWeld(benchmark::State& state)
{
    WeldGrid(state, Grid(static_cast<int>(state.range(0))));
}

void RunAbuttingWeldShuffled(benchmark::State& state)
{
    WeldGrid(state, ShuffledGrid(static_cast<int>(state.range(0))));
}

void ClipperGrid(benchmark::State& state, const EPath::PathList& grid)
{
    ClipperLib::Paths subject;
    for (const auto& square : grid) {
        ClipperLib::Path polygon;
        for (std::size_t i = 0; i + 1 < square->m_points.size(); ++i)
            polygon.emplace_back(square->m_points[i].x, square->m_points[i].y);
        subject.push_back(std::move(polygon));
    }
    const std::size_t outlines = TimeClipperUnion(state, subject);
    state.counters["outlines"] = static_cast<double>(outlines);
}

void RunAbuttingClipper(benchmark::State& state)
{
    ClipperGrid(state, Grid(static_cast<int>(state.range(0))));
}

void RunAbuttingClipperShuffled(benchmark::State& state)
{
    ClipperGrid(state, ShuffledGrid(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK(RunAbuttingWeld)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(RunAbuttingClipper)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(RunAbuttingWeldShuffled)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(RunAbuttingClipperShuffled)->Arg(30)->Unit(benchmark::kMillisecond);
