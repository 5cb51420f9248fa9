#pragma once
// The reference side of the weld benchmarks: Clipper1's union of the outlines, nonzero fill,
// timed over the benchmark's iterations. The count of outlines of the last union.

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cstddef>

inline std::size_t TimeClipperUnion(benchmark::State& state, const ClipperLib::Paths& subject)
{
    std::size_t outlines = 0;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        ClipperLib::Paths solution;
        clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        outlines = solution.size();
        benchmark::DoNotOptimize(solution.data());
    }
    return outlines;
}
