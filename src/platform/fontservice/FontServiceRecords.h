#pragma once
// The records of the font service that its inside keeps as well as answers: the face as
// enumeration reports it, a kerning pair and a glyph's metrics (FontService.h has the rest).
// Their layouts are those the font lists and the text line copy and compare byte for byte.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace plat::fontservice {

// One face as enumeration reports it (188 bytes, copied whole by the font lists):
// - logFont: height and width of the font's em (unitsPerEm, 0), escapement and orientation 0,
//   the face's weight (100 to 900) and italic flag, underline and strike-out 0, character set
//   Ansi (or Symbol for a face with only the symbol map), output precision
//   OutStrokePrecision, clip precision ClipStrokePrecision, quality DraftQuality, pitch and
//   family from the face's panose and fixed-pitch flag, and the face's family name in
//   Windows-1252;
// - fullName: the face's full name ("Liberation Sans Bold"), style: its style name ("Bold"),
//   script: "Western" (or "Symbol"), all in Windows-1252 and zero-terminated.
// The names are those of the face's name table as Windows names the face (the family of
// four styles, not the typographic family).
struct EnumRecord {
    gdi::FontRecord logFont;
    char fullName[64] = {};
    char style[32] = {};
    char script[32] = {};
};
static_assert(sizeof(EnumRecord) == 188, "enumeration records are copied as 188 bytes");

// A kerning pair: the amount (negative brings the second character closer) to add to the
// advance of the first character when the second follows it.
struct KerningPair {
    uint16_t first = 0;
    uint16_t second = 0;
    int32_t amount = 0;
    friend bool operator==(const KerningPair&, const KerningPair&) = default;
};
static_assert(sizeof(KerningPair) == 8);

// The black box of a glyph after the transform, in whole units (y up): its width and height
// (at least 1), the top-left corner relative to the origin, and the cell increments (the
// transformed advance).
struct GlyphMetrics {
    uint32_t blackBoxX = 0;
    uint32_t blackBoxY = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int16_t cellIncX = 0;
    int16_t cellIncY = 0;
};
static_assert(sizeof(GlyphMetrics) == 20);

} // namespace plat::fontservice
