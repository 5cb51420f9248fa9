// The weld against a reference polygon union (Clipper 1, Angus Johnson's clipper), side by side
// on the same outlines in one run: two overlapping traced outlines (and the same smooth),
// lettering of 200 overlapping ring-shaped letters (and of 3, the cost of a small union), and a
// traced outline against a rectangle, at 10,000 and 100,000 nodes an outline; and unions that split into many pieces: spiky stars
// laid over one another (their spikes crossing leave hundreds of holes) and pairs of random
// 120-node outlines that cross themselves; and drawings of the degenerate families the tests
// generate (bars crossing at one point, shapes sharing corners and edges, holes touching their
// outer outline, spikes of no width, thin bars, random polygons, rays of 1-unit bars, circles of
// 100,000 nodes), each from one seed; and the worst ratio of the weld's time to the reference's
// over every case of the held-out check (HeldOutWorstRatio).
// The reference library is used here only; the program never links it.

#include "ClipperUnion.h"
#include "WeldInputs.h"
#include "support/DegenerateOutlines.h"
#include "elements/EPath.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace weldinputs;

void RunWeld(benchmark::State& state, const WeldInput& (*make)())
{
    const WeldInput& input = make();
    std::size_t outlines = 0;
    // The copies the weld takes and what it gives back are made and dropped outside the time, for
    // small drawings many at once (the pause itself costs about as much as a small weld).
    const std::size_t batch = input.nodes < 5000 ? 256 : 1;
    std::vector<EPath::PathList> outers(batch), holes(batch), weldedOuters(batch), weldedHoles(batch);
    std::size_t next = batch;
    for (auto _ : state) {
        if (next == batch) {
            state.PauseTiming();
            for (std::size_t k = 0; k < batch; ++k) {
                weldedOuters[k].clear();
                weldedHoles[k].clear();
                outers[k] = Clones(input.outers);
                holes[k] = Clones(input.holes);
            }
            next = 0;
            state.ResumeTiming();
        }
        EPath driver;
        driver.WeldPathLists(nullptr, outers[next], holes[next], weldedOuters[next], weldedHoles[next]);
        outlines = weldedOuters[next].size() + weldedHoles[next].size();
        ++next;
    }
    state.counters["nodes"] = static_cast<double>(input.nodes);
    state.counters["outlines"] = static_cast<double>(outlines);
}

void RunClipper(benchmark::State& state, const WeldInput& (*make)())
{
    const WeldInput& input = make();
    const ClipperLib::Paths subject = ToClipper(input);
    const std::size_t outlines = TimeClipperUnion(state, subject);
    state.counters["nodes"] = static_cast<double>(input.nodes);
    state.counters["outlines"] = static_cast<double>(outlines);
}

// Every case of the held-out check (the degenerate families from their held-out seeds), the weld
// and Clipper1's union timed by the peer check's rule (their batches in turn, after an untimed
// pass over every case): counters `worst_ratio` (the weld's time over Clipper1's at the case where it is
// largest, named in the label with its family and seed) and `median_ratio` over the cases.
void HeldOutWorstRatio(benchmark::State& state)
{
    const std::vector<HeldOutCase> cases = HeldOutCases();
    WarmUp(cases);
    std::vector<double> ratios;
    double worst = 0.0;
    std::string worstCase;
    for (auto _ : state) {
        ratios.clear();
        for (const HeldOutCase& held : cases) {
            const auto [ours, theirs] = WeldAndClipper1Seconds(held.input, ToClipper(held.input));
            const double ratio = ours / std::max(theirs, 1e-7);
            ratios.push_back(ratio);
            if (ratio > worst) {
                worst = ratio;
                worstCase = std::string(held.family) + ", seed " + std::to_string(held.seed);
            }
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["cases"] = static_cast<double>(ratios.size());
    state.counters["worst_ratio"] = worst;
    state.counters["median_ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.SetLabel("worst: " + worstCase);
}

} // namespace

BENCHMARK(HeldOutWorstRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, TwoOutlines10k, TwoOutlines10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, TwoOutlines10k, TwoOutlines10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, TwoOutlines100k, TwoOutlines100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, TwoOutlines100k, TwoOutlines100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, SmoothOutlines10k, SmoothOutlines10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, SmoothOutlines10k, SmoothOutlines10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, SmoothOutlines100k, SmoothOutlines100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, SmoothOutlines100k, SmoothOutlines100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Letters200, Letters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Letters200, Letters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Letters3, Letters3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Letters3, Letters3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, TracedRect10k, Traced10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, TracedRect10k, Traced10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, TracedRect100k, Traced100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, TracedRect100k, Traced100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Letters10k, Letters10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Letters10k, Letters10k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Letters100k, Letters100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Letters100k, Letters100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Letters1M, Letters1M)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Letters1M, Letters1M)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, SpikyStars, Spiky)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, SpikyStars, Spiky)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, CrossingPairs, CrossingPairs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, CrossingPairs, CrossingPairs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Rays200, Rays200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Rays200, Rays200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Rays20, Rays20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Rays20, Rays20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Rays1, Rays1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Rays1, Rays1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, SharedEdges, SharedEdges)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, SharedEdges, SharedEdges)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, TouchingHoles, TouchingHoles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, TouchingHoles, TouchingHoles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Spikes, Spikes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Spikes, Spikes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Bars, Bars)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Bars, Bars)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, RandomPolygons, RandomPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, RandomPolygons, RandomPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, ManySpikyStars, ManySpikyStars)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, ManySpikyStars, ManySpikyStars)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, Circles100k, Circles100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, Circles100k, Circles100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunWeld, OneUnitRays, OneUnitRays)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunClipper, OneUnitRays, OneUnitRays)->Unit(benchmark::kMillisecond);
