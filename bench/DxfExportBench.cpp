// The DXF export of a page of 20,000 closed shapes of four curves each, with nothing selected
// and with everything selected: the two roads write the same arcs, so they take the same time
// and write the same bytes (the file's size is reported as a counter).

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "io/CDxf.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int ShapeCount = 20000;

// A circle of four quarter curves, radius 2000 units, on a grid of 200 across.
std::unique_ptr<EPath> CurvedShape(int index)
{
    const int32_t r = 2000, k = 1105;
    const int32_t cx = (index % 200) * 5000, cy = (index / 200) * 5000;
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier};
    path->m_points = {{cx + r, cy},     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r},
                      {cx - r, cy + k}, {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
                      {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}};
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

void BM_DxfExport(benchmark::State& state)
{
    const bool selected = state.range(0) != 0;
    SDoc doc;
    for (int i = 0; i < ShapeCount; ++i) {
        auto shape = CurvedShape(i);
        shape->Select(selected);
        doc.AddElementNoUndo(std::move(shape));
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("calquerix-bench-dxf-" + std::to_string(getpid()) + ".dxf"))
            .string();
    for (auto _ : state) {
        CDxf writer(path, 0);
        writer.Export(nullptr, doc, selected);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfExport)->Arg(0)->Arg(1)->ArgName("selected")->Unit(benchmark::kMillisecond);

} // namespace
