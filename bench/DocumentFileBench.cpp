// Opening and saving documents of 1M and 10M nodes (closed outlines of 100 nodes each, as
// lettering gives), side by side with a plain cached read of the same file, which is what
// opening could at best cost. Counters: the file size and the rate in MB/s. Opening and
// painting the first view at fit-page zoom, as the window does, with the processor time of
// every thread (all_threads_ms): run it under `taskset -c 0,1` for a machine of two cores;
// what the process holds then (held_mb, its resident memory after the paint; peak_mb, its
// peak since the file was made) and what the paint keeps allocated beyond the opened
// document, per node (paint_bytes_per_node).

#include "document/SDoc.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "view/SView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string FilePath(int64_t nodes)
{
    return (std::filesystem::temp_directory_path() /
            ("calquerix-open-bench-" + std::to_string(getpid()) + "-" + std::to_string(nodes) + ".cqx"))
        .string();
}

constexpr int NodesPerOutline = 100;

std::unique_ptr<SDoc> MakePage(int64_t nodes)
{
    auto doc = std::make_unique<SDoc>();
    ScopedSettings settings;
    EditSettings().undoLevels = 0;
    for (int64_t i = 0; i < nodes / NodesPerOutline; ++i) {
        const auto x = static_cast<int32_t>(i % 300) * 700, y = static_cast<int32_t>(i / 300) * 700;
        PointList outline;
        for (int k = 0; k < NodesPerOutline; ++k) {
            const double a = 6.283185307179586 * k / NodesPerOutline;
            const double r = 300.0 + 40.0 * std::sin(5 * a);
            outline.push_back({x + 350 + static_cast<int32_t>(r * std::cos(a)),
                               y + 350 + static_cast<int32_t>(r * std::sin(a))});
        }
        doc->AddElement(MakePolyline(outline, true), false);
    }
    doc->ClearUndoHistory();
    return doc;
}

// The saved file of each size, made once.
const std::string& SavedFile(int64_t nodes)
{
    static std::map<int64_t, std::string> files;
    auto found = files.find(nodes);
    if (found == files.end()) {
        auto doc = MakePage(nodes);
        const std::string path = FilePath(nodes);
        if (!doc->OnSaveDocument(path))
            std::fprintf(stderr, "the page of %lld nodes could not be saved\n",
                         static_cast<long long>(nodes));
        found = files.emplace(nodes, path).first;
        // What making the page took is given back and forgotten: the peak counted from here
        // on is that of opening and painting.
        doc.reset();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        std::atexit([] {
            for (const auto& [count, file] : files)
                std::filesystem::remove(file);
        });
    }
    return found->second;
}

void SetRate(benchmark::State& state, const std::string& path)
{
    const double bytes = double(std::filesystem::file_size(path));
    state.counters["MB"] = bytes / 1e6;
    state.counters["MB/s"] =
        benchmark::Counter(bytes / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void OpenDocument(benchmark::State& state)
{
    const std::string& path = SavedFile(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<SDoc>();
        if (!doc->OnOpenDocument(path))
            state.SkipWithError("the document did not open");
        benchmark::DoNotOptimize(doc->elements.size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    SetRate(state, path);
}

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "calquerix_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The bytes the process's allocations hold now.
double AllocatedBytes()
{
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// The process's resident memory in bytes (its current, not its peak).
double ResidentBytes()
{
    std::ifstream status("/proc/self/statm");
    long long pages = 0, resident = 0;
    status >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The process's peak resident memory in bytes since the last file was made.
double PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

// The file opened, then the whole page painted once into a window-sized buffer: what holds
// the window when a document is opened.
void OpenAndPaint(benchmark::State& state)
{
    EnsureApplication();
    const std::string& path = SavedFile(state.range(0));
    constexpr int Width = 1600, Height = 1000;
    auto buffer = plat::gdi::DC::CreateRaster(Width, Height);
    // Views and documents are kept to the end of the process: a view closing at exit writes
    // its settings to a profile that may already be gone.
    static auto* kept = new std::vector<std::pair<std::unique_ptr<SDoc>, std::unique_ptr<SView>>>;
    double opened = 0.0, painted = 0.0, held = 0.0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        // Only the last document is kept: the memory counted is one document's.
        state.PauseTiming();
        kept->clear();
        state.ResumeTiming();
        auto doc = std::make_unique<SDoc>();
        if (!doc->OnOpenDocument(path))
            state.SkipWithError("the document did not open");
        state.PauseTiming();
        opened = AllocatedBytes();
        state.ResumeTiming();
        auto view = std::make_unique<SView>(doc.get());
        view->SetClientSize(Width, Height);
        view->firstShowPending = 0;
        // The page and the outlines laid out beyond it.
        const int32_t rows = static_cast<int32_t>((state.range(0) / NodesPerOutline + 299) / 300);
        view->ZoomToRect({0, 0, std::max(doc->pageWidth, 300 * 700), std::max(doc->pageHeight, rows * 700)},
                         false);
        buffer->SelectClipRgn(nullptr);
        buffer->FillSolidRect({0, 0, Width, Height}, 0xA0A0A0);
        view->OnPrepareDC(*buffer);
        view->OnDraw(*buffer);
        state.PauseTiming();
        painted = AllocatedBytes();
        held = ResidentBytes();
        kept->emplace_back(std::move(doc), std::move(view));
        state.ResumeTiming();
    }
    const double milliseconds = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["all_threads_ms"] =
        milliseconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["held_mb"] = held / 1e6;
    state.counters["peak_mb"] = PeakResidentBytes() / 1e6;
    state.counters["paint_bytes_per_node"] = (painted - opened) / static_cast<double>(state.range(0));
    SetRate(state, path);
}

void SaveDocument(benchmark::State& state)
{
    auto doc = MakePage(state.range(0));
    const std::string path = FilePath(state.range(0)) + ".saved";
    for (auto _ : state)
        if (!doc->OnSaveDocument(path))
            state.SkipWithError("the document was not saved");
    SetRate(state, path);
    std::filesystem::remove(path);
}

void CachedRead(benchmark::State& state)
{
    const std::string& path = SavedFile(state.range(0));
    std::vector<char> bytes(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    SetRate(state, path);
}

} // namespace

BENCHMARK(OpenDocument)
    ->ArgName("nodes")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(OpenAndPaint)->ArgName("nodes")->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveDocument)
    ->ArgName("nodes")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(CachedRead)
    ->ArgName("nodes")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
