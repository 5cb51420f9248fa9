#pragma once
// The drawings the weld is measured on beside the reference libraries, built the same way for the
// benchmarks (WeldBench.cpp) and for the cases written out for a peer library
// (bench/clipper2/WeldCases.cpp): traced outlines, lettering, spiky stars, random outlines that
// cross themselves, and drawings of the degenerate families the tests generate; each built once.

#include "TracedOutlines.h"
#include "support/DegenerateOutlines.h"
#include "elements/EPath.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace weldinputs {

using benchoutlines::MakeOutline;
using benchoutlines::RadiusFor;
using benchoutlines::TracedRing;

struct WeldInput {
    EPath::PathList outers;
    EPath::PathList holes;
    std::size_t nodes = 0;
};

inline void Add(EPath::PathList& list, std::unique_ptr<EPath> path, std::size_t& nodes)
{
    nodes += path->m_points.size();
    list.push_back(std::move(path));
}

// Without the ripple the outlines are smooth: few turning points for the sweep of the reference.
inline WeldInput TwoOutlines(int count, double ripple = 40.0)
{
    WeldInput input;
    const double r = RadiusFor(count);
    Add(input.outers, MakeOutline(TracedRing(count, 0, 0, r, 0.0, ripple), true), input.nodes);
    Add(input.outers, MakeOutline(TracedRing(count, r, 0.3 * r, r, 1.0, ripple), true), input.nodes);
    return input;
}

// 20 words of 10 ring letters ("o"), each letter overlapping the next so far that it cuts into
// the next one's counter: 120 outer and 80 hole nodes a letter.
inline WeldInput Lettering(int words = 20, int letters = 10)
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

inline WeldInput TracedAgainstRectangle(int count)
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
inline PointList Star(int spikes, double cx, double cy, double inner, double outer, double turn)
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
inline WeldInput SpikyStars()
{
    WeldInput input;
    Add(input.outers, MakeOutline(Star(50, 0, 0, 20000, 100000, 0.0), true), input.nodes);
    Add(input.outers, MakeOutline(Star(50, 7000, 3000, 20000, 100000, 0.37), true), input.nodes);
    return input;
}

// `pairs` pairs of random outlines of 120 nodes in a 20,000-unit box, each crossing itself
// many times, the two of a pair laid over one another; the pairs apart.
inline WeldInput RandomCrossingPairs(int pairs)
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

inline WeldInput FromDrawing(degenerate::Drawing drawing)
{
    WeldInput input;
    for (auto& path : drawing.outers)
        Add(input.outers, std::move(path), input.nodes);
    for (auto& path : drawing.holes)
        Add(input.holes, std::move(path), input.nodes);
    return input;
}

inline WeldInput FromSeed(degenerate::Drawing (*make)(std::mt19937&), uint32_t seed)
{
    std::mt19937 random(seed);
    return FromDrawing(make(random));
}

inline EPath::PathList Clones(const EPath::PathList& list)
{
    EPath::PathList clones;
    for (const auto& path : list)
        clones.emplace_back(static_cast<EPath*>(path->Clone().release()));
    return clones;
}

inline ClipperLib::Paths ToClipper(const WeldInput& input)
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

inline const WeldInput& TwoOutlines10k()
{
    static const WeldInput input = TwoOutlines(10000);
    return input;
}
inline const WeldInput& TwoOutlines100k()
{
    static const WeldInput input = TwoOutlines(100000);
    return input;
}
inline const WeldInput& SmoothOutlines10k()
{
    static const WeldInput input = TwoOutlines(10000, 0.0);
    return input;
}
inline const WeldInput& SmoothOutlines100k()
{
    static const WeldInput input = TwoOutlines(100000, 0.0);
    return input;
}
inline const WeldInput& Letters()
{
    static const WeldInput input = Lettering();
    return input;
}
// The few letters of one word: the small union the outside contour of a large sign makes
// thousands of times (its fixed cost).
inline const WeldInput& Letters3()
{
    static const WeldInput input = Lettering(1, 3);
    return input;
}
// Lettering by node count: 5, 50 and 500 words of ten letters, about 10,000, 100,000 and
// 1,000,000 nodes.
inline const WeldInput& Letters10k()
{
    static const WeldInput input = Lettering(5);
    return input;
}
inline const WeldInput& Letters100k()
{
    static const WeldInput input = Lettering(50);
    return input;
}
inline const WeldInput& Letters1M()
{
    static const WeldInput input = Lettering(500);
    return input;
}
inline const WeldInput& Traced10k()
{
    static const WeldInput input = TracedAgainstRectangle(10000);
    return input;
}
inline const WeldInput& Traced100k()
{
    static const WeldInput input = TracedAgainstRectangle(100000);
    return input;
}

inline const WeldInput& Spiky()
{
    static const WeldInput input = SpikyStars();
    return input;
}
inline const WeldInput& CrossingPairs()
{
    static const WeldInput input = RandomCrossingPairs(10);
    return input;
}

inline const WeldInput& Rays200()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 200.0));
    return input;
}
inline const WeldInput& Rays20()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 20.0));
    return input;
}
inline const WeldInput& Rays1()
{
    static const WeldInput input = FromDrawing(degenerate::RaysThroughAPoint(100, 1.0));
    return input;
}
inline const WeldInput& SharedEdges()
{
    static const WeldInput input = FromSeed(degenerate::SharedCornersAndEdges, 13);
    return input;
}
inline const WeldInput& TouchingHoles()
{
    static const WeldInput input = FromSeed(degenerate::TouchingHolesOverlapping, 45);
    return input;
}
inline const WeldInput& Spikes()
{
    static const WeldInput input = FromSeed(degenerate::ZeroWidthSpikes, 1);
    return input;
}
inline const WeldInput& Bars()
{
    static const WeldInput input = FromSeed(degenerate::ThinBars, 8);
    return input;
}
inline const WeldInput& RandomPolygons()
{
    static const WeldInput input = FromSeed(degenerate::RandomPolygons, 6);
    return input;
}
inline const WeldInput& ManySpikyStars()
{
    static const WeldInput input = FromSeed(degenerate::SpikyStars, 3);
    return input;
}
inline const WeldInput& Circles100k()
{
    static const WeldInput input = FromSeed(degenerate::ManyNodeCircles, 1);
    return input;
}
inline const WeldInput& OneUnitRays()
{
    static const WeldInput input = FromSeed(degenerate::OneUnitRays, 2);
    return input;
}

inline double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The processor time of one run, in seconds, by the rule the peer check (bench/clipper2/peer.mjs)
// times the WebAssembly libraries with, so that the ratios compare like with like: runs repeated
// in a batch, doubled until a batch takes 5 ms or more, then the fastest of five such batches.
// Clipper1 unites the smallest cases in about 2 microseconds, and reading the process's clock is
// a system call of about 1 (measured here): a run timed alone counts part of that call in its
// time. `prepare(count)` readies `count` runs outside the time (the copies a weld takes); `run(k)`
// is the k-th of them.
template <typename Prepare, typename Run> class BatchTimer {
public:
    BatchTimer(Prepare prepare, Run run) : prepare_(std::move(prepare)), run_(std::move(run))
    {
        while (Batch() < 0.005 && count_ < (std::size_t{1} << 20))
            count_ *= 2;
    }
    // One more batch timed.
    void Again() { best_ = std::min(best_, Batch() / static_cast<double>(count_)); }
    double Fastest() const { return best_; }

private:
    double Batch()
    {
        prepare_(count_);
        const double start = ProcessSeconds();
        for (std::size_t k = 0; k < count_; ++k)
            run_(k);
        return ProcessSeconds() - start;
    }
    Prepare prepare_;
    Run run_;
    std::size_t count_ = 1;
    double best_ = 1e300;
};

constexpr int TimedBatches = 5;

// Two things timed side by side, their batches taken in turn, so that a slow spell of the
// machine (a neighbour on the processor's other thread, a change of clock) falls on both of
// them and not on the one alone: the ratio of their times is what the check reads.
template <typename First, typename Second> std::pair<double, double> TimedInTurn(First& first, Second& second)
{
    for (int batch = 0; batch < TimedBatches; ++batch) {
        first.Again();
        second.Again();
    }
    return {first.Fastest(), second.Fastest()};
}

// Clipper1's union of the outlines (nonzero fill), as it is timed beside the weld.
inline void Clipper1Union(const ClipperLib::Paths& subject, ClipperLib::Paths& solution)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

// The weld's time on the input and Clipper1's on the same outlines (`subject`), by that rule and
// in turn: each weld on copies of its own, made (and its results dropped) outside the time.
inline std::pair<double, double> WeldAndClipper1Seconds(const WeldInput& input, const ClipperLib::Paths& subject)
{
    std::vector<EPath::PathList> outers, holes, welded, weldedHoles;
    BatchTimer weld(
        [&](std::size_t count) {
            outers.resize(count);
            holes.resize(count);
            welded.resize(count);
            weldedHoles.resize(count);
            for (std::size_t k = 0; k < count; ++k) {
                outers[k] = Clones(input.outers);
                holes[k] = Clones(input.holes);
                welded[k].clear();
                weldedHoles[k].clear();
            }
        },
        [&](std::size_t k) { EPath().WeldPathLists(nullptr, outers[k], holes[k], welded[k], weldedHoles[k]); });
    ClipperLib::Paths solution;
    BatchTimer clipper1([](std::size_t) {}, [&](std::size_t) { Clipper1Union(subject, solution); });
    return TimedInTurn(weld, clipper1);
}

// The cases of the held-out check: the degenerate families from their held-out seeds.
struct HeldOutCase {
    const char* family;
    uint32_t seed;
    WeldInput input;
};

inline std::vector<HeldOutCase> HeldOutCases()
{
    std::vector<HeldOutCase> cases;
    for (const degenerate::Family& family : degenerate::HeldOutFamilies())
        for (int c = 0; c < family.cases; ++c) {
            const uint32_t seed = degenerate::HeldOutFirstSeed + static_cast<uint32_t>(c);
            cases.push_back({family.name, seed, FromSeed(family.make, seed)});
        }
    return cases;
}

// Every case welded and united by Clipper1 over and over for a millisecond each, untimed, before
// any is timed (as peer.mjs does with the WebAssembly libraries): otherwise the first cases timed
// (the small self-crossing stars) pay for code and data not yet in the caches and the allocator's
// first requests to the system, and no other case does.
inline void WarmUp(const std::vector<HeldOutCase>& cases)
{
    const auto forAMillisecond = [](auto run) {
        const double start = ProcessSeconds();
        do
            run();
        while (ProcessSeconds() - start < 0.001);
    };
    for (const HeldOutCase& held : cases) {
        forAMillisecond([&] {
            EPath::PathList outers = Clones(held.input.outers), holes = Clones(held.input.holes);
            EPath::PathList welded, weldedHoles;
            EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles);
        });
        const ClipperLib::Paths subject = ToClipper(held.input);
        ClipperLib::Paths solution;
        forAMillisecond([&] { Clipper1Union(subject, solution); });
    }
}

// The drawings of the weld's benchmark rows by their names (all but the million-node lettering).
struct NamedInput {
    const char* name;
    const WeldInput& (*make)();
};

inline std::vector<NamedInput> NamedInputs()
{
    return {
        {"TwoOutlines10k", TwoOutlines10k},
        {"TwoOutlines100k", TwoOutlines100k},
        {"SmoothOutlines10k", SmoothOutlines10k},
        {"SmoothOutlines100k", SmoothOutlines100k},
        {"Letters200", Letters},
        {"Letters3", Letters3},
        {"Letters10k", Letters10k},
        {"Letters100k", Letters100k},
        {"TracedRect10k", Traced10k},
        {"TracedRect100k", Traced100k},
        {"SpikyStars", Spiky},
        {"CrossingPairs", CrossingPairs},
        {"Rays200", Rays200},
        {"Rays20", Rays20},
        {"Rays1", Rays1},
        {"SharedEdges", SharedEdges},
        {"TouchingHoles", TouchingHoles},
        {"Spikes", Spikes},
        {"Bars", Bars},
        {"RandomPolygons", RandomPolygons},
        {"ManySpikyStars", ManySpikyStars},
        {"Circles100k", Circles100k},
        {"OneUnitRays", OneUnitRays},
    };
}

} // namespace weldinputs
