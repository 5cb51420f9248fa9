// Importing 100,000 shapes from an Illustrator file, as the import command does (the reader's
// elements without undo records, then one group in one undo level), side by side with
// Ghostscript interpreting the same file to its null device; the same import through the
// command's own road on a view (the drawing set aside, the open ends joined, the group placed
// and selected), with the document put away (closed) counted in its time; and adding one
// element, in a level of its own, to pages of growing size.

#include "BenchApplication.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/eps/PrintFileImport.h"
#include "view/PostScriptImport.h"
#include "view/SView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int ImportShapeCount = 100000;

// The scratch file of the shapes in this process, taken away when it ends.
std::string ScratchPath(const char* extension)
{
    return (std::filesystem::temp_directory_path() /
            ("calquerix-bench-shapes-" + std::to_string(getpid()) + extension))
        .string();
}

void RemoveScratchFiles()
{
    std::error_code ignored;
    std::filesystem::remove(ScratchPath(".ai"), ignored);
    std::filesystem::remove(ScratchPath(".ps"), ignored);
}

const std::string& ShapesFile()
{
    static const std::string path = [] {
        const std::string file = ScratchPath(".ai");
        static const bool removed = std::atexit(RemoveScratchFiles) == 0;
        (void)removed;
        std::ofstream out(file);
        out << "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 9.0\n%%BoundingBox: 0 0 1000 700\n"
               "%%EndSetup\n";
        for (int i = 0; i < ImportShapeCount; ++i) {
            const int x = i % 400 * 2, y = i / 400 * 2;
            out << "0 g " << x << ' ' << y << " m " << x + 1 << ' ' << y << " l " << x + 1 << ' ' << y + 1 << " l "
                << x << ' ' << y + 1 << " l f\n";
        }
        out << "%%EOF\n";
        return file;
    }();
    return path;
}

// The reader's shapes into a new document, as the import command gathers them: the reader's
// paths go into one group without a copy, and the group arrives in one undo level.
std::unique_ptr<SDoc> ImportIntoNewDocument(const std::string& path)
{
    auto doc = std::make_unique<SDoc>();
    {
        SDoc::ReaderOutput output(*doc);
        ImportPrintFile(path, doc.get(), nullptr);
    }
    auto group = std::make_unique<EPicture>();
    for (auto& element : doc->elements) {
        element->Select(false);
        group->InsertChild(group->GetChildCount(), std::move(element));
    }
    SDoc::FreeList(doc->elements);
    group->Recalc(0);
    doc->AddElement(std::move(group), true);
    return doc;
}

// The document the import made is put away outside the timing (the user keeps it); the time
// it takes is reported apart (put_away_ms).
void BM_ImportShapes(benchmark::State& state)
{
    const std::string& path = ShapesFile();
    double putAway = 0.0;
    for (auto _ : state) {
        auto doc = ImportIntoNewDocument(path);
        benchmark::DoNotOptimize(doc->elements.size());
        state.PauseTiming();
        const auto started = std::chrono::steady_clock::now();
        doc.reset();
        putAway += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ImportShapeCount);
    state.counters["put_away_ms"] = state.iterations() > 0 ? putAway / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_ImportShapes)->Unit(benchmark::kMillisecond);

// The same, the document put away in the time: what the measure against Ghostscript counts.
void BM_ImportShapesAndPutAway(benchmark::State& state)
{
    const std::string& path = ShapesFile();
    for (auto _ : state) {
        auto doc = ImportIntoNewDocument(path);
        benchmark::DoNotOptimize(doc->elements.size());
        doc.reset();
    }
    state.SetItemsProcessed(state.iterations() * ImportShapeCount);
}
BENCHMARK(BM_ImportShapesAndPutAway)->Unit(benchmark::kMillisecond);

// The import command's road on a view of a new document, the document and its view put away
// in the time.
void BM_ImportCommandAndPutAway(benchmark::State& state)
{
    BenchApplication();
    const std::string& path = ShapesFile();
    for (auto _ : state) {
        auto doc = std::make_unique<SDoc>();
        auto view = std::make_unique<SView>(doc.get());
        const IRect placed = ImportPostScriptIntoView(*view, *doc, path, false);
        if (placed == IRect{})
            state.SkipWithError("nothing came in");
        benchmark::DoNotOptimize(doc->elements.size());
        view.reset();
        doc.reset();
    }
    state.SetItemsProcessed(state.iterations() * ImportShapeCount);
}
BENCHMARK(BM_ImportCommandAndPutAway)->Unit(benchmark::kMillisecond);

// The same shapes in plain PostScript (Illustrator's operators are procedures of its prolog,
// which the file above leaves out as Illustrator's own files do not).
const std::string& PlainShapesFile()
{
    static const std::string path = [] {
        const std::string file = ScratchPath(".ps");
        static const bool removed = std::atexit(RemoveScratchFiles) == 0;
        (void)removed;
        std::ofstream out(file);
        out << "%!PS\n";
        for (int i = 0; i < ImportShapeCount; ++i) {
            const int x = i % 400 * 2, y = i / 400 * 2;
            out << "0 setgray " << x << ' ' << y << " moveto " << x + 1 << ' ' << y << " lineto " << x + 1 << ' '
                << y + 1 << " lineto " << x << ' ' << y + 1 << " lineto fill\n";
        }
        out << "showpage\n";
        return file;
    }();
    return path;
}

// The peer: Ghostscript reading the same shapes, painting to nothing.
void BM_GhostscriptReadsTheSameShapes(benchmark::State& state)
{
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage -f '" + PlainShapesFile() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("Ghostscript (gs) is needed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    state.SetItemsProcessed(state.iterations() * ImportShapeCount);
}
BENCHMARK(BM_GhostscriptReadsTheSameShapes)->UseManualTime()->Unit(benchmark::kMillisecond);

// One more element in its own undo level on a page that already holds `range(0)` elements,
// with every level of the undo history in use.
void BM_AddOneElementInItsOwnLevel(benchmark::State& state)
{
    SDoc doc;
    for (int64_t i = 0; i < state.range(0); ++i)
        doc.AddElementNoUndo(std::make_unique<EPath>(0, 0, 100, 100, 1));
    for (int i = 0; i < 60; ++i)
        doc.AddElement(std::make_unique<EPath>(0, 0, 100, 100, 1), true);
    for (auto _ : state)
        doc.AddElement(std::make_unique<EPath>(0, 0, 100, 100, 1), true);
}
BENCHMARK(BM_AddOneElementInItsOwnLevel)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
