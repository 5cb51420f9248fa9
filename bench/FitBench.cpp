// Fitting Bezier curves to a long digitised stroke: 100,000 points of a noisy circle.

#include "geometry/SBezGen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// With the 100,000 points used below, neighbours lie about 12.6 units apart along the circle (2 pi
// x 200,000 / 100,000), less than the noise of up to 20 on each axis, so the stroke can step
// backwards.
PointList NoisyCircle(int count)
{
    // The fixed seed repeats the same stroke on every run, which keeps times and segment counts
    // comparable.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> noise(-20, 20);
    const double radius = 200000.0; // 20 inches
    PointList points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / count;
        points.push_back({static_cast<int32_t>(std::lround(radius * std::cos(a))) + noise(random),
                          static_cast<int32_t>(std::lround(radius * std::sin(a))) + noise(random)});
    }
    return points;
}

void FitNoisyCircle(benchmark::State& state)
{
    const PointList circle = NoisyCircle(100000);
    SBezGen fitter;
    size_t segments = 0;
    for (auto _ : state) {
        // This copy is inside the timed loop, so its cost is part of the result.
        PointList points = circle; // the fit removes repeated points from its input
        PointList result;
        std::vector<int32_t> kinds;
        fitter.FitCurve(points, result, kinds, 0);
        segments = kinds.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["segments"] = static_cast<double>(segments);
    // Items are input points, so the rate reads as points fitted per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(circle.size()));
}

} // namespace

BENCHMARK(FitNoisyCircle)->Unit(benchmark::kMillisecond);
