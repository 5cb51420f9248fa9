// The HP-GL job of a page of 200 letters of about 200 nodes each (40,000 nodes of lines, cubic
// curves and arcs), from the paths to the bytes of the output file. A 115,200-baud line
// carries 11,520 bytes a second; the engine should make them at least 100 times faster.

#include "HpglCutterRecord.h"
#include "cutlink/PInformation.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupe.h"
#include "elements/EPath.h"
#include "geometry/GeometrySettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr double CutJobPi = 3.141592653589793;
constexpr int LetterCount = 200;
constexpr int NodesPerLetter = 200;

// A letter-sized closed outline on a circle: lines, outward cubic bulges and arcs in turn.
std::unique_ptr<EPath> CutLetter(int index)
{
    const IPoint centre{(index % 20) * 5000 + 2500, (index / 20) * 6000 + 3000};
    const double radius = 1800 + (index % 7) * 100;
    const int segments = NodesPerLetter - 1;
    auto at = [&](double angle, double r) {
        return IPoint{centre.x + static_cast<int32_t>(std::lround(r * std::cos(angle))),
                      centre.y + static_cast<int32_t>(std::lround(r * std::sin(angle)))};
    };
    auto path = std::make_unique<EPath>();
    path->m_kinds.push_back(PathMoveTo);
    path->m_points.push_back(at(0, radius));
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * CutJobPi * i / segments;
        const double a1 = 2 * CutJobPi * (i + 1) / segments;
        const IPoint end = i + 1 == segments ? path->m_points.front() : at(a1, radius);
        switch (i % 3) {
        case 0:
            path->m_kinds.push_back(PathLineTo);
            path->m_points.push_back(end);
            break;
        case 1:
            path->m_kinds.push_back(PathBezier);
            path->m_points.push_back(at(a0 + (a1 - a0) / 3, radius * 1.15));
            path->m_points.push_back(at(a0 + 2 * (a1 - a0) / 3, radius * 1.15));
            path->m_points.push_back(end);
            break;
        default:
            path->m_kinds.push_back(PathArc);
            path->m_points.push_back(centre);
            path->m_points.push_back({0, 0});
            path->m_points.push_back(end);
            break;
        }
    }
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

void PageOfLetters(benchmark::State& state)
{
    const ScopedGeometrySettings geometry;
    geometry->CutResolution = 5;
    std::vector<std::unique_ptr<EPath>> letters;
    for (int i = 0; i < LetterCount; ++i)
        letters.push_back(CutLetter(i));
    const auto file = std::filesystem::temp_directory_path() / "calquerix-cutjob-bench.plt";
    CCutInfo job;
    std::size_t bytes = 0;
    for (auto _ : state) {
        NDecoupe engine(&job, 10000, 1, 1, 0);
        engine.record = std::make_unique<PInformation>(benchsupport::HpglCutterRecord());
        engine.OpenFileJob(file.string(), &job, 10000);
        for (auto& letter : letters)
            engine.OutputPath(letter.get());
        engine.CloseJob(&job, 1);
        bytes = std::filesystem::file_size(file);
    }
    std::filesystem::remove(file);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["job_bytes"] = static_cast<double>(bytes);
    state.counters["nodes"] = LetterCount * NodesPerLetter;
    // Seconds a 115,200-baud line (10 bits a byte) needs for the job.
    state.counters["line_seconds"] = static_cast<double>(bytes) * 10 / 115200;
}
BENCHMARK(PageOfLetters)->Unit(benchmark::kMillisecond);

} // namespace
