// Adding elements one at a time, each in its own undo level, as the weld command and the
// importers insert their results: the cost of an add must not grow with the page.

#include "document/SDoc.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void AddElementsOneByOne(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    ScopedSettings settings;
    EditSettings().undoLevels = 40;
    for (auto _ : state) {
        auto doc = std::make_unique<SDoc>();
        for (int32_t i = 0; i < count; ++i) {
            const int32_t x = (i % 300) * 200, y = (i / 300) * 200;
            doc->AddElement(MakeRect(x, y, x + 150, y + 150), true);
        }
        benchmark::DoNotOptimize(doc->elements.size());
        state.PauseTiming();
        doc.reset(); // freeing the page is not timed
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(AddElementsOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
