// The weld's cases written out for a peer polygon library outside this program (the Clipper2
// check of bench/clipper2/peer.mjs, run by scripts/clipper2-peer): every case of the held-out
// check (the degenerate families from their held-out seeds) and the drawings of the weld's
// benchmark rows, one JSON object a line, each with its outlines in whole units, the weld's
// result and what it fills, the crossings of its outlines, and the processor time of the weld and
// of Clipper1's union of the same outlines (the fastest of five runs each). First come a few
// small drawings with Clipper1's union area under a named fill rule, by which the peer check
// makes sure a library gives the same unions before it trusts it (within a millionth of the
// area: the libraries round crossings to whole units each its own way).
//
//   weld_cases [file]     writes to the file (standard output without one)
//   weld_cases --quick    the held-out cases only, without the benchmark drawings

#include "clipper/WeldInputs.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"

#include "elements/EPath.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using weldinputs::WeldInput;

void WritePaths(std::string& line, const clipref::Paths& paths)
{
    line += '[';
    for (std::size_t k = 0; k < paths.size(); ++k) {
        line += k ? ",[" : "[";
        for (std::size_t i = 0; i < paths[k].size(); ++i) {
            if (i)
                line += ',';
            line += std::to_string(paths[k][i].X) + ',' + std::to_string(paths[k][i].Y);
        }
        line += ']';
    }
    line += ']';
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A JSON string of a name of ours (letters, digits, spaces, commas, hyphens).
std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

clipref::Paths Together(const EPath::PathList& outers, const EPath::PathList& holes)
{
    clipref::Paths all = clipref::Flattened(outers);
    for (auto& hole : clipref::Flattened(holes))
        all.push_back(std::move(hole));
    return all;
}

// What the weld's outlines fill: with holes, the nonzero region of every outline together;
// without, each outline's own nonzero region, united.
clipref::Paths Expected(const WeldInput& input)
{
    if (input.holes.empty())
        return clipref::EachFilledUnited(input.outers);
    return clipref::Region(Together(input.outers, input.holes), ClipperLib::pftNonZero);
}

// Clipper1's union of the outlines as it is timed (as the weld's benchmarks time it).
void Clipper1Union(const clipref::Paths& subject, ClipperLib::PolyFillType fill, clipref::Paths& solution)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    solution.clear();
    clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
}

void WriteCase(std::FILE* out, const std::string& set, const std::string& name, uint32_t seed,
               const WeldInput& input)
{
    const clipref::Paths subject = Together(input.outers, input.holes);
    EPath::PathList outers, holes, welded, weldedHoles;
    const double ours = weldinputs::FastestOfFive(
        [&] {
            outers = weldinputs::Clones(input.outers);
            holes = weldinputs::Clones(input.holes);
            welded.clear();
            weldedHoles.clear();
        },
        [&] { EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles); });
    clipref::Paths solution;
    const double theirs = weldinputs::FastestOfFive([] {}, [&] { Clipper1Union(subject, ClipperLib::pftNonZero, solution); });
    const double clipper1Area = std::abs(clipref::Area(solution));
    const clipref::Paths result = Together(welded, weldedHoles);

    std::string line = "{\"kind\":\"case\",\"set\":" + Quoted(set) + ",\"family\":" + Quoted(name) +
                       ",\"seed\":" + std::to_string(seed) + ",\"each\":" + (input.holes.empty() ? "true" : "false") +
                       ",\"area\":" + Number(std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftEvenOdd)))) +
                       ",\"reference_area\":" + Number(std::abs(clipref::Area(Expected(input)))) +
                       ",\"clipper1_area\":" + Number(clipper1Area) +
                       ",\"crossings\":" + std::to_string(clipref::ExactCrossingPairs(result)) +
                       ",\"ours_s\":" + Number(ours) + ",\"clipper1_s\":" + Number(theirs) + ",\"paths\":";
    WritePaths(line, subject);
    line += ",\"result\":";
    WritePaths(line, result);
    line += "}\n";
    std::fputs(line.c_str(), out);
    std::fflush(out);
}

// Small drawings whose unions a peer library must give as Clipper1 does: two squares over one
// another, a square with a hole running the other way, a pentagram and a figure-eight (their
// middles filled by the nonzero rule, the pentagram's left out by the even-odd one).
void WriteChecks(std::FILE* out)
{
    // Large enough that the libraries' rounding of its crossings to whole units changes its
    // area by less than a millionth.
    clipref::Paths pentagram(1);
    for (int k = 0; k < 5; ++k) {
        const double t = degenerate::TwoPi * (2 * k) / 5.0;
        pentagram[0].emplace_back(std::lround(1e6 * std::cos(t)), std::lround(1e6 * std::sin(t)));
    }
    struct Check {
        const char* name;
        clipref::Paths paths;
        ClipperLib::PolyFillType fill;
    } checks[] = {
        {"two squares over one another",
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}},
         ClipperLib::pftNonZero},
        {"a square with a hole running the other way",
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{25, 25}, {25, 75}, {75, 75}, {75, 25}}},
         ClipperLib::pftNonZero},
        {"a pentagram, nonzero", pentagram, ClipperLib::pftNonZero},
        {"a pentagram, even-odd", pentagram, ClipperLib::pftEvenOdd},
        {"a figure-eight, nonzero", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, ClipperLib::pftNonZero},
    };
    for (const Check& check : checks) {
        clipref::Paths solution;
        Clipper1Union(check.paths, check.fill, solution);
        const double area = std::abs(clipref::Area(solution));
        std::string line = "{\"kind\":\"check\",\"name\":" + Quoted(check.name) + ",\"fill\":" +
                           Quoted(check.fill == ClipperLib::pftNonZero ? "nonzero" : "evenodd") +
                           ",\"clipper1_area\":" + Number(area) +
                           ",\"clipper1_outlines\":" + std::to_string(solution.size()) + ",\"paths\":";
        WritePaths(line, check.paths);
        line += "}\n";
        std::fputs(line.c_str(), out);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    const char* file = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--quick") == 0)
            quick = true;
        else
            file = argv[k];
    }
    std::FILE* out = file ? std::fopen(file, "w") : stdout;
    if (!out) {
        std::perror(file);
        return 1;
    }
    WriteChecks(out);
    for (const degenerate::Family& family : degenerate::HeldOutFamilies())
        for (int c = 0; c < family.cases; ++c) {
            const uint32_t seed = degenerate::HeldOutFirstSeed + static_cast<uint32_t>(c);
            WriteCase(out, "held-out", family.name, seed, weldinputs::FromSeed(family.make, seed));
        }
    if (!quick)
        for (const weldinputs::NamedInput& input : weldinputs::NamedInputs())
            WriteCase(out, "bench", input.name, 0, input.make());
    if (file)
        std::fclose(out);
    return 0;
}
