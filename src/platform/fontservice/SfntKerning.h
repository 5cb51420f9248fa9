#pragma once
// Kerning read from a font's own tables: the pairs of the 'kern' table (Microsoft and Apple
// headers, format 0 subtables, horizontal kerning only), and the horizontal advance
// adjustments of the pair-positioning lookups (formats 1 and 2, also behind extension lookups)
// of the GPOS 'kern' feature. Font files arrive inside documents, so every count and offset is
// checked against the table's bytes; a damaged table gives the pairs read before the damage,
// or none.

#include <cstdint>
#include <span>
#include <vector>

namespace plat::fontservice {

// A pair of glyphs and the amount, in font units, added to the first glyph's advance.
struct GlyphKerning {
    uint16_t left = 0;
    uint16_t right = 0;
    int32_t amount = 0;
    friend bool operator==(const GlyphKerning&, const GlyphKerning&) = default;
};

// The pairs of a 'kern' table whose two glyphs are both in `wanted`, amounts of several
// subtables added; sorted by left then right glyph, zero amounts left out.
std::vector<GlyphKerning> ReadKernTable(std::span<const uint8_t> table, std::span<const uint16_t> wanted);

// The same from a GPOS table: the pair adjustments of the lookups of every 'kern' feature,
// each lookup applied once, in lookup order, the first subtable that applies to a pair winning
// within a lookup.
std::vector<GlyphKerning> ReadGposKerning(std::span<const uint8_t> table, std::span<const uint16_t> wanted);

} // namespace plat::fontservice
