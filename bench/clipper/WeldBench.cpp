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
#include "TracedOutlines.h"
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

using benchoutlines::MakeOutline;
using benchoutlines::RadiusFor;
using benchoutlines::TracedRing;

struct WeldInput {
    EPath::PathList outers;
    EPath::PathList holes;
    std::size_t nodes = 0;
};

void Add(EPath::PathList& list, std::unique_ptr<EPath> path, std::size_t& nodes)
{
    nodes += path->m_points.size();
    list.push_back(std::move(path));
}

// Without the ripple the outlines are smooth: few turning points for the sweep of the reference.
WeldInput TwoOutlines(int count, double ripple = 40.0)
{
    WeldInput input;
    const double r = RadiusFor(count);
    Add(input.outers, MakeOutline(TracedRing(count, 0, 0, r, 0.0, ripple), true), input.nodes);
    Add(input.outers, MakeOutline(TracedRing(count, r, 0.3 * r, r, 1.0, ripple), true), input.nodes);
    return input;
}

// 20 words of 10 ring letters ("o"), each letter overlapping the next so far that it cuts into
// the next one's counter: 120 outer and 80 hole nodes a letter.
WeldInput Lettering(int words = 20, int letters = 10)
{
    WeldInput input;
    for (int word = 0; word < words; ++word) {
        for (int letter = 0; letter < letters; ++letter) {
            const double x = letter * 4200.0, y = word * 9000.0;
            Add(input.outers, MakeOutline(TracedRing(120, x, y, 3000.0, letter), true), input.nodes);
            Add(input.holes, MakeOutline(TracedRing(80, x, y, 1800.0, letter), false), input.nodes);
        }
    }
    return input;
}

WeldInput TracedAgainstRectangle(int count)
{
    WeldInput input;
    const double r = RadiusFor(count);
    Add(input.outers, MakeOutline(TracedRing(count, 0, 0, r, 0.0), true), input.nodes);
    const auto side = static_cast<int32_t>(r);
    Add(input.outers,
        MakeOutline({{0, -side / 2}, {0, side / 2}, {2 * side, side / 2}, {2 * side, -side / 2}}, true),
        input.nodes);
    return input;
}

// A star of `spikes` thin spikes between radii `inner` and `outer`, turned by `turn` spikes.
PointList Star(int spikes, double cx, double cy, double inner, double outer, double turn)
{
    PointList points;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double t = 2.0 * benchoutlines::Pi * (k + 2.0 * turn) / (2.0 * spikes);
        const double r = k % 2 == 0 ? outer : inner;
        points.push_back({static_cast<int32_t>(cx + r * std::cos(t)), static_cast<int32_t>(cy + r * std::sin(t))});
    }
    return points;
}

// Two stars of 50 spikes laid over one another, a little apart and turned: each spike of one
// crosses several of the other's.
WeldInput SpikyStars()
{
    WeldInput input;
    Add(input.outers, MakeOutline(Star(50, 0, 0, 20000, 100000, 0.0), true), input.nodes);
    Add(input.outers, MakeOutline(Star(50, 7000, 3000, 20000, 100000, 0.37), true), input.nodes);
    return input;
}

// `pairs` pairs of random outlines of 120 nodes in a 20,000-unit box, each crossing itself
// many times, the two of a pair laid over one another; the pairs apart.
WeldInput RandomCrossingPairs(int pairs)
{
    WeldInput input;
    std::mt19937 random(99);
    std::uniform_int_distribution<int32_t> coordinate(0, 20000);
    for (int pair = 0; pair < pairs; ++pair)
        for (int k = 0; k < 2; ++k) {
            PointList points;
            for (int n = 0; n < 120; ++n)
                points.push_back({pair * 30000 + coordinate(random), coordinate(random)});
            Add(input.outers, MakeOutline(points, true), input.nodes);
        }
    return input;
}

WeldInput FromDrawing(degenerate::Drawing drawing)
{
    WeldInput input;
    for (auto& path : drawing.outers)
        Add(input.outers, std::move(path), input.nodes);
    for (auto& path : drawing.holes)
        Add(input.holes, std::move(path), input.nodes);
    return input;
}

WeldInput FromSeed(degenerate::Drawing (*make)(std::mt19937&), uint32_t seed)
{
    std::mt19937 random(seed);
    return FromDrawing(make(random));
}

EPath::PathList Clones(const EPath::PathList& list)
{
    EPath::PathList clones;
    for (const auto& path : list)
        clones.emplace_back(static_cast<EPath*>(path->Clone().release()));
    return clones;
}

ClipperLib::Paths ToClipper(const WeldInput& input)
{
    ClipperLib::Paths paths;
    for (const EPath::PathList* list : {&input.outers, &input.holes}) {
        for (const auto& path : *list) {
            ClipperLib::Path polygon;
            polygon.reserve(path->m_points.size());
            for (std::size_t i = 0; i + 1 < path->m_points.size(); ++i)
                polygon.emplace_back(path->m_points[i].x, path->m_points[i].y);
            paths.push_back(std::move(polygon));
        }
    }
    return paths;
}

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

const WeldInput& TwoOutlines10k()
{
    static const WeldInput input = TwoOutlines(10000);
    return input;
}
const WeldInput& TwoOutlines100k()
{
    static const WeldInput input = TwoOutlines(100000);
    return input;
}
const WeldInput& SmoothOutlines10k()
{
    static const WeldInput input = TwoOutlines(10000, 0.0);
    return input;
}
const WeldInput& SmoothOutlines100k()
{
    static const WeldInput input = TwoOutlines(100000, 0.0);
    return input;
}
const WeldInput& Letters()
{
    static const WeldInput input = Lettering();
    return input;
}
// The few letters of one word: the small union the outside contour of a large sign makes
// thousands of times (its fixed cost).
const WeldInput& Letters3()
{
    static const WeldInput input = Lettering(1, 3);
    return input;
}
// Lettering by node count: 5, 50 and 500 words of ten letters, about 10,000, 100,000 and
// 1,000,000 nodes.
const WeldInput& Letters10k()
{
    static const WeldInput input = Lettering(5);
    return input;
}
const WeldInput& Letters100k()
{
    static const WeldInput input = Lettering(50);
    return input;
}
const WeldInput& Letters1M()
{
    static const WeldInput input = Lettering(500);
    return input;
}
const WeldInput& Traced10k()
{
    static const WeldInput input = TracedAgainstRectangle(10000);
    return input;
}
const WeldInput& Traced100k()
{
    static const WeldInput input = TracedAgainstRectangle(100000);
    return input;
}

const WeldInput& Spiky()
{
    static const WeldInput input = SpikyStars();
    return input;
}
const WeldInput& CrossingPairs()
{
    static const WeldInput input = RandomCrossingPairs(10);
    return input;
}

const WeldInput& Rays200()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 200.0));
    return input;
}
const WeldInput& Rays20()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 20.0));
    return input;
}
const WeldInput& Rays1()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 1.0));
    return input;
}
const WeldInput& SharedEdges()
{
    static const WeldInput input = FromSeed(degenerate::SharedCornersAndEdges, 13);
    return input;
}
const WeldInput& TouchingHoles()
{
    static const WeldInput input = FromSeed(degenerate::TouchingHolesOverlapping, 45);
    return input;
}
const WeldInput& Spikes()
{
    static const WeldInput input = FromSeed(degenerate::ZeroWidthSpikes, 1);
    return input;
}
const WeldInput& Bars()
{
    static const WeldInput input = FromSeed(degenerate::ThinBars, 8);
    return input;
}
const WeldInput& RandomPolygons()
{
    static const WeldInput input = FromSeed(degenerate::RandomPolygons, 6);
    return input;
}
const WeldInput& ManySpikyStars()
{
    static const WeldInput input = FromSeed(degenerate::SpikyStars, 3);
    return input;
}
const WeldInput& Circles100k()
{
    static const WeldInput input = FromSeed(degenerate::ManyNodeCircles, 1);
    return input;
}
const WeldInput& OneUnitRays()
{
    static const WeldInput input = FromSeed(degenerate::OneUnitRays, 2);
    return input;
}

// The processor time of the fastest of five runs, in seconds; `prepare` runs before each,
// outside the time.
template <typename Prepare, typename Run> double FastestOfFive(Prepare prepare, Run run)
{
    double best = 1e300;
    for (int k = 0; k < 5; ++k) {
        prepare();
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        run();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        best = std::min(best, static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec));
    }
    return best;
}

// Every case of the held-out check (the degenerate families from their held-out seeds), the weld
// and Clipper1's union each timed alone (the fastest of five runs): counters `worst_ratio` (the weld's time over Clipper1's
// at the case where it is largest, named in the label with its family and seed) and
// `median_ratio` over the cases.
void HeldOutWorstRatio(benchmark::State& state)
{
    std::vector<double> ratios;
    double worst = 0.0;
    std::string worstCase;
    for (auto _ : state) {
        ratios.clear();
        for (const degenerate::Family& family : degenerate::HeldOutFamilies())
            for (int c = 0; c < family.cases; ++c) {
                const uint32_t seed = degenerate::HeldOutFirstSeed + static_cast<uint32_t>(c);
                const WeldInput input = FromSeed(family.make, seed);
                const ClipperLib::Paths subject = ToClipper(input);
                EPath::PathList outers, holes, welded, weldedHoles;
                const double ours = FastestOfFive(
                    [&] {
                        outers = Clones(input.outers);
                        holes = Clones(input.holes);
                        welded.clear();
                        weldedHoles.clear();
                    },
                    [&] {
                        EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles);
                        benchmark::DoNotOptimize(welded.data());
                    });
                const double theirs = FastestOfFive([] {}, [&] {
                    ClipperLib::Clipper clipper;
                    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
                    ClipperLib::Paths solution;
                    clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                    benchmark::DoNotOptimize(solution.data());
                });
                const double ratio = ours / std::max(theirs, 1e-7);
                ratios.push_back(ratio);
                if (ratio > worst) {
                    worst = ratio;
                    worstCase = std::string(family.name) + ", seed " + std::to_string(seed);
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
