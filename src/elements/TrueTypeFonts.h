#pragma once
// What the text line asks of the system's TrueType fonts, by font record: metrics, widths,
// kerning pairs and glyph outlines in the byte layout the text line walks (polygon headers of
// 16 bytes: size, type 24 and the start point; then curve records: type 1 line or 2 quadratic
// spline, point count, points as 16.16 fixed values, y up). The platform's font service answers
// all of it, independent of any device context.

#include "elements/ETextLine.h"

#include <cstdint>
#include <vector>

namespace truetype {

struct Metrics {
    int32_t outlineAscent = 0;
    int32_t outlineDescent = 0;
    int32_t textAscent = 0;
    int32_t textDescent = 0;
};

struct Pair {
    int32_t first = 0;
    int32_t second = 0;
    int32_t amount = 0; // negative brings the second character closer
};

inline constexpr uint32_t OutlineError = 0xFFFFFFFFu;

// Outline metrics; false for a font that cannot scale (or none).
bool OutlineMetrics(const plat::gdi::FontRecord& font, Metrics& metrics);
// Text metrics (ascent and descent only); false when no font can be resolved.
bool TextMetrics(const plat::gdi::FontRecord& font, Metrics& metrics);
bool AbcWidths(const plat::gdi::FontRecord& font, int32_t code, CharacterAbc& abc);
bool CharWidth(const plat::gdi::FontRecord& font, int32_t code, int32_t& width);
// Sorted by first then second code.
std::vector<Pair> KerningPairs(const plat::gdi::FontRecord& font);
// The outline of the code scaled by `scale` on both axes. Without a buffer only the size is
// returned. OutlineError when the glyph cannot be read.
uint32_t GlyphOutline(const plat::gdi::FontRecord& font, int32_t code, int32_t scale,
                      CharacterGlyphMetrics& metrics, std::vector<uint8_t>* bytes);

} // namespace truetype
