// The font service as a document reader uses it: the outlines of the printable ASCII codes of
// one face at em 1000 (the text line's outline size, through its 10x transform), with nothing
// cached and cached; and stored font records matched against the installed-font list.

#include "app/CCalquerixApp.h"
#include "platform/fontservice/FontService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace plat::fontservice;

plat::gdi::FontRecord Em1000(const char* face)
{
    plat::gdi::FontRecord font;
    font.height = -1000;
    std::snprintf(font.faceName, sizeof font.faceName, "%s", face);
    return font;
}

Mat2 TenTimes()
{
    Mat2 transform;
    transform.m11 = ToFixed(10.0);
    transform.m22 = ToFixed(10.0);
    return transform;
}

// Sizes then fills each outline, as the text line does.
std::size_t AsciiOutlines(const plat::gdi::FontRecord& font, std::vector<uint8_t>& buffer)
{
    const Mat2 transform = TenTimes();
    std::size_t bytes = 0;
    for (uint32_t code = 32; code < 127; ++code) {
        GlyphMetrics metrics;
        const uint32_t size = GetGlyphOutline(font, code, metrics, 0, nullptr, transform);
        if (size == GdiError || size == 0)
            continue;
        buffer.resize(size);
        bytes += GetGlyphOutline(font, code, metrics, size, buffer.data(), transform);
    }
    return bytes;
}

void OutlinesCold(benchmark::State& state, const char* face)
{
    const plat::gdi::FontRecord font = Em1000(face);
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        // Forget every face, glyph and outline; the list of installed faces is read again
        // outside the timing.
        RefreshFontList();
        EnumerateFamilies();
        state.ResumeTiming();
        benchmark::DoNotOptimize(AsciiOutlines(font, buffer));
    }
    state.SetItemsProcessed(state.iterations() * 95);
}

void OutlinesCached(benchmark::State& state, const char* face)
{
    const plat::gdi::FontRecord font = Em1000(face);
    std::vector<uint8_t> buffer;
    AsciiOutlines(font, buffer);
    for (auto _ : state)
        benchmark::DoNotOptimize(AsciiOutlines(font, buffer));
    state.SetItemsProcessed(state.iterations() * 95);
}

// 1000 stored records: every installed style in turn (found) and a fifth of common Windows
// names this machine lacks (substituted).
std::vector<plat::gdi::FontRecord> StoredRecords(CCalquerixApp& app)
{
    std::vector<FontEntry> styles;
    app.EnumerateFontFamily("", styles);
    const char* missing[] = {"Arial", "Times New Roman", "Courier New", "Verdana", "Impact"};
    std::vector<plat::gdi::FontRecord> records;
    for (int i = 0; records.size() < 1000; ++i) {
        plat::gdi::FontRecord font;
        if (i % 5 == 4 || styles.empty()) {
            font = Em1000(missing[i % 5]);
        } else {
            font = styles[static_cast<std::size_t>(i) % styles.size()].logFont;
            font.height = -270;
            font.outPrecision = OutTrueTypePrecision;
        }
        records.push_back(font);
    }
    return records;
}

void MatchStoredRecords(benchmark::State& state)
{
    CCalquerixApp app;
    app.EnumerateFonts(0);
    const std::vector<plat::gdi::FontRecord> records = StoredRecords(app);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const plat::gdi::FontRecord& font : records) {
            FontEntry entry;
            found += app.FindMatchingFont(font, entry);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.counters["installed"] = static_cast<double>(app.installedFonts.size());
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK_CAPTURE(OutlinesCold, LiberationSans, "Liberation Sans")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesCached, LiberationSans, "Liberation Sans")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesCold, TeXGyreHerosCubic, "TeXGyreHeros")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesCached, TeXGyreHerosCubic, "TeXGyreHeros")->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchStoredRecords)->Unit(benchmark::kMicrosecond);
