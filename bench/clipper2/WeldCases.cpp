// The weld's cases written out for a peer polygon library outside this program (the Clipper2
// check of bench/clipper2/peer.mjs, run by scripts/clipper2-peer): every case of the held-out
// check (the degenerate families from their held-out seeds) and the drawings of the weld's
// benchmark rows, one JSON object a line, each with its outlines in whole units, the weld's
// result and what it fills, the crossings of its outlines, and the processor time of the weld and
// of Clipper1's union of the same outlines (by the rule peer.mjs times the WebAssembly libraries
// with, their batches in turn, after an untimed pass over every case). First come a few
// small drawings with Clipper1's union area under a named fill rule, by which the peer check
// makes sure a library gives the same unions before it trusts it (within a millionth of the
// area: the libraries round crossings to whole units each its own way). Each case and each small
// drawing also has its near-exact area: what it fills as the check defines it, found by Clipper1 on
// the outlines made 2^24 to 2^34 times larger (`ScaleFor`), so that crossings are rounded to that
// fraction of a unit and not to a whole one; a few drawings whose true areas are known by hand
// come with them, by which the check makes sure of that area.
//
//   weld_cases [file]     writes to the file (standard output without one)
//   weld_cases --quick    the held-out cases only, without the benchmark drawings
//   weld_cases --results  one line a case, untimed, for comparing two builds of the weld: every
//                         seed of the property tests' families, the held-out cases and the
//                         benchmark drawings, each with a digest of the weld's outlines, their
//                         area, their exact crossings and the near-exact area

#include "clipper/WeldInputs.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"

#include "elements/EPath.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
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

// How much larger the outlines are made for their near-exact area: the largest power of two from
// 2^10 to 2^34 that keeps every coordinate within 2^52 (where Clipper1's floating-point steps hold
// whole numbers exactly; its range goes to 2^62). A crossing rounded to a unit moves an edge of a
// long thin bar by as much as its length times half a unit: this brings that down by the scale,
// at least 2^24 for coordinates within the document's limit (2^28).
double ScaleFor(const clipref::Paths& paths)
{
    ClipperLib::cInt farthest = 1;
    for (const auto& path : paths)
        for (const auto& point : path)
            farthest = std::max({farthest, std::abs(point.X), std::abs(point.Y)});
    int shift = 34;
    while (shift > 10 && (farthest >> (52 - shift)) != 0)
        --shift;
    return std::ldexp(1.0, shift);
}

clipref::Paths Scaled(clipref::Paths paths, double scale)
{
    const auto factor = static_cast<ClipperLib::cInt>(scale);
    for (auto& path : paths)
        for (auto& point : path) {
            point.X *= factor;
            point.Y *= factor;
        }
    return paths;
}

// The area of a region of outlines made `scale` times larger, in square units.
double ScaledBack(const clipref::Paths& region, double scale)
{
    return std::abs(clipref::Area(region)) / (scale * scale);
}

// The area of the outlines' region under the fill rule, found on them made larger.
double NearExactRegionArea(const clipref::Paths& paths, ClipperLib::PolyFillType fill)
{
    const double scale = ScaleFor(paths);
    return ScaledBack(clipref::Region(Scaled(paths, scale), fill), scale);
}

// What `Expected` fills, found on the outlines made larger: its area in square units.
double NearExactArea(const WeldInput& input)
{
    const clipref::Paths all = Together(input.outers, input.holes);
    if (!input.holes.empty())
        return NearExactRegionArea(all, ClipperLib::pftNonZero);
    const double scale = ScaleFor(all);
    clipref::Paths regions;
    for (const auto& outline : input.outers)
        for (auto& polygon :
             clipref::Region(Scaled(clipref::Flattened(*outline), scale), ClipperLib::pftNonZero))
            regions.push_back(std::move(polygon));
    return ScaledBack(clipref::Region(regions, ClipperLib::pftNonZero), scale);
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
    const auto [ours, theirs] = weldinputs::WeldAndClipper1Seconds(input, subject);
    EPath::PathList outers = weldinputs::Clones(input.outers), holes = weldinputs::Clones(input.holes);
    EPath::PathList welded, weldedHoles;
    EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles);
    clipref::Paths solution;
    Clipper1Union(subject, ClipperLib::pftNonZero, solution);
    const double clipper1Area = std::abs(clipref::Area(solution));
    const clipref::Paths result = Together(welded, weldedHoles);
    // What the weld's outlines fill, found on them made larger: at their own size Clipper1's
    // rounding to whole units can leave out a whole arm of a bar thinner than a unit, its sides
    // less than a unit apart (outlines that never cross, of 1,460,170 square units, read as
    // 1,443,166).
    const double area = NearExactRegionArea(result, ClipperLib::pftEvenOdd);

    std::string line = "{\"kind\":\"case\",\"set\":" + Quoted(set) + ",\"family\":" + Quoted(name) +
                       ",\"seed\":" + std::to_string(seed) + ",\"each\":" + (input.holes.empty() ? "true" : "false") +
                       ",\"area\":" + Number(area) +
                       ",\"reference_area\":" + Number(std::abs(clipref::Area(Expected(input)))) +
                       ",\"clipper1_area\":" + Number(clipper1Area) +
                       ",\"exact_area\":" + Number(NearExactArea(input)) +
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
                           ",\"exact_area\":" + Number(NearExactRegionArea(check.paths, check.fill)) +
                           ",\"clipper1_outlines\":" + std::to_string(solution.size()) + ",\"paths\":";
        WritePaths(line, check.paths);
        line += "}\n";
        std::fputs(line.c_str(), out);
    }
    // Drawings of one outline each (nonzero) whose areas are known by hand: two 1-unit bars
    // crossing at right angles (2L - 1); two bars slanting at 45 degrees either way, each 1 unit
    // across along the x axis (they share a square of half a square unit, its corners on half
    // units); two bars slanting 1 in 3 either way (they share a rhombus of a sixth of a square
    // unit, its corners on sixths of a unit, which no scale rounds exactly; at their own size
    // each crossing rounded to a unit moves an edge 150 units long).
    struct Known {
        const char* name;
        clipref::Paths paths;
        double area;
    } known[] = {
        {"two 1-unit bars of 1000 crossing at right angles",
         {{{0, 0}, {1000, 0}, {1000, 1}, {0, 1}}, {{500, -500}, {501, -500}, {501, 500}, {500, 500}}},
         2 * 1000 - 1},
        {"two slanting bars 1 unit across crossing",
         {{{0, 0}, {1, 0}, {101, 100}, {100, 100}}, {{100, 0}, {101, 0}, {1, 100}, {0, 100}}},
         2 * 100 - 0.5},
        {"two bars slanting 1 in 3 crossing",
         {{{0, 0}, {1, 0}, {301, 100}, {300, 100}}, {{300, 0}, {301, 0}, {1, 100}, {0, 100}}},
         2 * 100 - 1.0 / 6},
    };
    for (const Known& drawing : known) {
        const double exact = NearExactRegionArea(drawing.paths, ClipperLib::pftNonZero);
        clipref::Paths solution;
        Clipper1Union(drawing.paths, ClipperLib::pftNonZero, solution);
        std::string line = "{\"kind\":\"known\",\"name\":" + Quoted(drawing.name) + ",\"true_area\":" +
                           Number(drawing.area) + ",\"exact_area\":" + Number(exact) +
                           ",\"clipper1_area\":" + Number(std::abs(clipref::Area(solution))) + ",\"paths\":";
        WritePaths(line, drawing.paths);
        line += "}\n";
        std::fputs(line.c_str(), out);
    }
}

// FNV-1a over the outlines' points in order: equal digests, the same outlines.
uint64_t Digest(const clipref::Paths& paths)
{
    uint64_t digest = 1469598103934665603ull;
    const auto mix = [&](uint64_t value) {
        digest ^= value;
        digest *= 1099511628211ull;
    };
    for (const auto& path : paths) {
        mix(path.size());
        for (const auto& point : path) {
            mix(static_cast<uint64_t>(point.X));
            mix(static_cast<uint64_t>(point.Y));
        }
    }
    return digest;
}

// `weld_cases --results`: set|family|seed|digest|area|crossings|near-exact area, one case a line.
void WriteResults(std::FILE* out)
{
    const auto write = [&](const char* set, const std::string& name, uint32_t seed, const WeldInput& input) {
        EPath::PathList outers = weldinputs::Clones(input.outers), holes = weldinputs::Clones(input.holes);
        EPath::PathList welded, weldedHoles;
        EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles);
        const clipref::Paths result = Together(welded, weldedHoles);
        std::fprintf(out, "%s|%s|%u|%016llx|%s|%zu|%s\n", set, name.c_str(), seed,
                     static_cast<unsigned long long>(Digest(result)),
                     Number(std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftEvenOdd)))).c_str(),
                     clipref::ExactCrossingPairs(result), Number(NearExactArea(input)).c_str());
    };
    for (const degenerate::Family& family : degenerate::Families())
        for (int c = 0; c < family.cases; ++c)
            write("property", family.name, static_cast<uint32_t>(1 + c), weldinputs::FromSeed(family.make, 1 + c));
    for (const degenerate::Family& family : degenerate::HeldOutFamilies())
        for (int c = 0; c < family.cases; ++c) {
            const uint32_t seed = degenerate::HeldOutFirstSeed + static_cast<uint32_t>(c);
            write("held-out", family.name, seed, weldinputs::FromSeed(family.make, seed));
        }
    for (const weldinputs::NamedInput& input : weldinputs::NamedInputs())
        write("bench", input.name, 0, input.make());
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false, results = false;
    const char* file = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[k], "--results") == 0)
            results = true;
        else
            file = argv[k];
    }
    std::FILE* out = file ? std::fopen(file, "w") : stdout;
    if (!out) {
        std::perror(file);
        return 1;
    }
    if (results) {
        WriteResults(out);
        if (file)
            std::fclose(out);
        return 0;
    }
    WriteChecks(out);
    const std::vector<weldinputs::HeldOutCase> cases = weldinputs::HeldOutCases();
    weldinputs::WarmUp(cases);
    for (const weldinputs::HeldOutCase& held : cases)
        WriteCase(out, "held-out", held.family, held.seed, held.input);
    if (!quick)
        for (const weldinputs::NamedInput& input : weldinputs::NamedInputs())
            WriteCase(out, "bench", input.name, 0, input.make());
    if (file)
        std::fclose(out);
    return 0;
}
