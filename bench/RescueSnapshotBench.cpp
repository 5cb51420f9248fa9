// The rescue copy of documents of 1M and 10M nodes (closed outlines of 100 nodes each):
// - RescueCopyAtOnce: the whole copy in one call, as every half minute used to freeze the
//   window for;
// - RescueCopyInSlices: the same copy in slices of 8 ms between events; counters, in processor
//   time: the start of a copy, the last slice (the copy handed over), the longest slice (the
//   longest the window waits), and the number of slices;
// - RescueCopyUnchanged: the half-minute tick on a document that did not change.

#include "app/CrashRescue.h"
#include "document/SDoc.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>

namespace {

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

SDoc& RescuePage(int64_t nodes)
{
    static std::map<int64_t, std::unique_ptr<SDoc>> pages;
    auto& page = pages[nodes];
    if (!page) {
        page = std::make_unique<SDoc>();
        ScopedSettings settings;
        EditSettings().undoLevels = 0;
        for (int64_t i = 0; i < nodes / 100; ++i) {
            const auto x = static_cast<int32_t>(i % 300) * 700, y = static_cast<int32_t>(i / 300) * 700;
            PointList outline;
            for (int k = 0; k < 100; ++k) {
                const double a = 6.283185307179586 * k / 100;
                outline.push_back({x + 350 + static_cast<int32_t>(300 * std::cos(a)),
                                   y + 350 + static_cast<int32_t>(300 * std::sin(a))});
            }
            page->AddElement(MakePolyline(outline, true), false);
        }
        page->ClearUndoHistory();
    }
    return *page;
}

void RescueCopyAtOnce(benchmark::State& state)
{
    SDoc& doc = RescuePage(state.range(0));
    for (auto _ : state) {
        doc.SetModified(true); // a change since the last copy
        UpdateRescueSnapshot(doc);
    }
    state.counters["MB"] = double(RescueSnapshotSize()) / 1e6;
}

void RescueCopyInSlices(benchmark::State& state)
{
    plat::ui::TimerDriver driver; // the slices are run here, not by the event loop
    SDoc& doc = RescuePage(state.range(0));
    double longest = 0.0, start = 0.0, last = 0.0;
    int slices = 0;
    for (auto _ : state) {
        doc.SetModified(true);
        // Processor time of each step: on a shared machine the wall time also holds whatever
        // else ran meanwhile. The start and the last slice (which hands the copy over and lets
        // the one before last go) are counted apart.
        const double scheduled = ThreadMilliseconds();
        ScheduleRescueSnapshot(doc);
        start = std::max(start, ThreadMilliseconds() - scheduled);
        slices = 0;
        for (bool more = true; more;) {
            const double begun = ThreadMilliseconds();
            more = StepRescueSnapshot(8);
            const double spent = ThreadMilliseconds() - begun;
            longest = std::max(longest, spent);
            if (!more)
                last = std::max(last, spent);
            ++slices;
        }
    }
    state.counters["start ms"] = start;
    state.counters["last slice ms"] = last;
    state.counters["longest slice ms"] = longest;
    state.counters["slices"] = slices;
}

void RescueCopyUnchanged(benchmark::State& state)
{
    plat::ui::TimerDriver driver;
    SDoc& doc = RescuePage(state.range(0));
    doc.SetModified(true);
    UpdateRescueSnapshot(doc);
    const uint64_t taken = RescueSnapshotsTaken();
    for (auto _ : state) {
        ScheduleRescueSnapshot(doc);
        benchmark::DoNotOptimize(StepRescueSnapshot(8));
    }
    if (RescueSnapshotsTaken() != taken)
        state.SkipWithError("an unchanged document was copied again");
}

} // namespace

BENCHMARK(RescueCopyAtOnce)
    ->ArgName("nodes")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(RescueCopyInSlices)
    ->ArgName("nodes")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(RescueCopyUnchanged)->ArgName("nodes")->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
