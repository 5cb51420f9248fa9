// The font finder's scan: one captured letter of 200 points against a signature library of 500
// fonts, as one search runs it: the library opened and indexed, then the searched letter of
// every font read and compared. Two libraries:
// - BM_ScanLibrary: 500 fonts of 52 letters of about 200 points each (one outline), differing
//   in shape but hardly in area, so that the area check passes every font over to the matcher;
// - BM_ScanInstalledFontLetters: the letters as the library maker stores them, from the
//   installed Liberation and DejaVu faces, taken in turn until there are 500 entries; the area
//   check is off so that every font is compared.

#include "elements/EPath.h"
#include "fonts/CListeFontFile.h"
#include "fonts/FontSignatureMaker.h"
#include "fonts/FontSignatureWriter.h"
#include "fonts/ListeFonte.h"
#include "fonts/MatchingPolygone.h"
#include "platform/fontservice/FontService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int LibraryFonts = 500;
constexpr int LettersPerFont = 52;
constexpr int LetterPoints = 200;

// A wavy closed outline of `count` points, counter-clockwise, around (5000, 5000).
PointList Blob(std::mt19937& random, int count)
{
    std::uniform_real_distribution<double> phase(0.0, 6.283185307179586);
    std::uniform_real_distribution<double> depth(0.02, 0.05);
    const double p1 = phase(random), p2 = phase(random), d1 = depth(random), d2 = depth(random);
    PointList points;
    for (int k = 0; k < count; ++k) {
        const double a = 6.283185307179586 * k / count;
        const double r = 4500.0 * (1.0 + d1 * std::sin(3 * a + p1) + d2 * std::sin(7 * a + p2));
        points.push_back(IPoint{5000 + static_cast<int32_t>(r * std::cos(a)),
                                5000 + static_cast<int32_t>(r * std::sin(a))});
    }
    points.push_back(points.front());
    return points;
}

std::unique_ptr<EPath> PathOf(const PointList& points)
{
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_kinds.assign(points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// Writes the library into a file removed when the benchmark ends.
std::string SaveLibrary(const std::vector<std::vector<uint8_t>>& entries, const std::string& tag)
{
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("calquerix-bench-" + tag + std::to_string(::getpid()) + ".fff"))
                                 .string();
    WriteFontLibrary(file, EncodeFontLibrary(entries));
    static std::vector<std::string> written;
    if (written.empty())
        std::atexit([] {
            for (const std::string& path : written)
                std::filesystem::remove(path);
        });
    written.push_back(file);
    return file;
}

const std::string& Library()
{
    static const std::string path = [] {
        std::mt19937 random(11);
        std::vector<std::vector<uint8_t>> entries;
        for (int font = 0; font < LibraryFonts; ++font) {
            FontSignature signature;
            signature.description = FontDescription("FONT" + std::to_string(font) + ".TTF");
            for (int letter = 0; letter < 62; ++letter) {
                SignatureLetter stored;
                if (letter < LettersPerFont) {
                    std::vector<std::unique_ptr<EPath>> paths;
                    paths.push_back(PathOf(Blob(random, LetterPoints - 1)));
                    MatchingPolygone::SignatureOfLetter(paths, stored);
                }
                signature.letters.push_back(std::move(stored));
            }
            entries.push_back(EncodeFontEntry(signature));
        }
        return SaveLibrary(entries, "shapes-");
    }();
    return path;
}

const std::string& InstalledFontLibrary()
{
    static const std::string path = [] {
        std::vector<std::vector<uint8_t>> faces;
        for (const auto& face : plat::fontservice::EnumerateFaces()) {
            const std::string family = face.logFont.faceName;
            if (family.rfind("Liberation", 0) != 0 && family.rfind("DejaVu", 0) != 0)
                continue;
            FontSignature signature;
            if (MakeFontSignature(face.logFont, std::string(face.fullName) + ".ttf", signature))
                faces.push_back(EncodeFontEntry(signature));
        }
        std::vector<std::vector<uint8_t>> entries;
        for (int font = 0; font < LibraryFonts && !faces.empty(); ++font)
            entries.push_back(faces[static_cast<std::size_t>(font) % faces.size()]);
        return SaveLibrary(entries, "fonts-");
    }();
    return path;
}

// One search's scan of the library with a captured letter of 200 points and one outline.
void Scan(benchmark::State& state, const std::string& file, char character, bool areaCheck)
{
    std::size_t scored = 0;
    for (auto _ : state) {
        MatchingPolygone matcher;
        std::mt19937 random(5);
        matcher.referencePaths.push_back(PathOf(Blob(random, LetterPoints - 1)));
        matcher.SetReferencePath();
        matcher.areaCheck = matcher.areaCheck && areaCheck;
        CListeFontFile library;
        library.Open(file);
        std::vector<ListeFonte> candidates;
        matcher.ScanLibrary(1, character, candidates, library, nullptr);
        scored = candidates.size();
        benchmark::DoNotOptimize(candidates.data());
    }
    state.counters["fonts scored"] = static_cast<double>(scored);
}

void BM_ScanLibrary(benchmark::State& state)
{
    Scan(state, Library(), 'R', true);
}
BENCHMARK(BM_ScanLibrary)->Unit(benchmark::kMillisecond);

void BM_ScanInstalledFontLetters(benchmark::State& state)
{
    // "S": a letter of one outline in every face.
    Scan(state, InstalledFontLibrary(), 'S', false);
}
BENCHMARK(BM_ScanInstalledFontLetters)->Unit(benchmark::kMillisecond);

void BM_CompareOneLetter(benchmark::State& state)
{
    MatchingPolygone matcher;
    std::mt19937 reference(5);
    matcher.referencePaths.push_back(PathOf(Blob(reference, LetterPoints - 1)));
    matcher.SetReferencePath();
    std::mt19937 random(9);
    const PointList candidate = Blob(random, LetterPoints - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            matcher.CompareReferencePath(0, candidate, 0, static_cast<int32_t>(candidate.size())));
}
BENCHMARK(BM_CompareOneLetter)->Unit(benchmark::kMicrosecond);

} // namespace
