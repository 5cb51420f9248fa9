#pragma once
// The font service: the installed TrueType and OpenType fonts (and the private fonts that
// documents bring, for this process only) read directly through FreeType and fontconfig, so
// that lettering measures, draws and cuts the same way on screen, on paper and on the cutter,
// whatever device context is in use.
//
// A font is named by the 60-byte font record that documents store (gdi::FontRecord). Every
// measure below is in the logical units of that record's height: a negative height is the em
// height (the record of height -1000 measures an em of 1000 units), a positive height the cell
// height (ascent plus descent, as the text metrics give them), 0 a cell of 16 units. A width of
// 0 keeps the font's own proportions; another width is the average character width wanted.
//
// Character codes are Windows-1252 codes (0 to 255). A face whose character map is the
// Microsoft symbol map is read at 0xF000 + code (and at the code itself when that has no
// glyph); the record asks for such a face with character set 2.
//
// The layouts of the records below are those the text line walks and compares byte for byte;
// they keep their sizes. Faces, sized fonts, kerning pairs and glyph outlines are cached: asking
// again for the same record and code costs a lookup.
//
// All functions may be called from any thread; the service serialises them.

#include "platform/Types.h"
#include "platform/fontservice/FontServiceRecords.h"
#include "platform/gdi/DCTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::fontservice {

// Values of the font record's fixed fields.
namespace charset {
constexpr uint8_t Ansi = 0;
constexpr uint8_t Default = 1;
constexpr uint8_t Symbol = 2;
} // namespace charset

namespace pitch {
constexpr uint8_t Default = 0;
constexpr uint8_t Fixed = 1;
constexpr uint8_t Variable = 2;
} // namespace pitch

// The family kind in the high nibble of the pitch-and-family byte.
namespace family {
constexpr uint8_t DontCare = 0x00;
constexpr uint8_t Roman = 0x10;
constexpr uint8_t Swiss = 0x20;
constexpr uint8_t Modern = 0x30;
constexpr uint8_t Script = 0x40;
constexpr uint8_t Decorative = 0x50;
} // namespace family

// Precisions and quality as enumeration fills them.
constexpr uint8_t OutStrokePrecision = 3;
constexpr uint8_t OutTrueTypePrecision = 4;
constexpr uint8_t ClipStrokePrecision = 2;
constexpr uint8_t DraftQuality = 1;

// Every family once: the record of its regular face (the upright face nearest weight 400),
// sorted by full name (byte order).
std::vector<EnumRecord> EnumerateFamilies();
// Every face of the family (its name in Windows-1252, case ignored), sorted by style name
// (byte order); empty for an unknown family.
std::vector<EnumRecord> EnumerateStyles(std::string_view family);
// Every face of every family once, sorted by full name (byte order).
std::vector<EnumRecord> EnumerateFaces();
// Forgets the list of faces and every cached font: the next call reads the installed fonts
// again. Fonts added with AddPrivateFont are picked up without it.
void RefreshFontList();

// The face a font record resolves to.
struct FontMatch {
    EnumRecord face;          // the face used, as enumeration reports it
    bool exactFamily = false; // the record's face name is this face's family or full name
    std::string file;         // the font file (UTF-8 path); empty for a private font
    int faceIndex = 0;        // the face's index inside its file (collections)
    // The family and style names the system's font configuration gives the face (UTF-8), by
    // which toolkits that draw through it (Qt) find this very face.
    std::string systemFamily;
    std::string systemStyle;
};

// Resolves a record to one face. A face name that is a family (or full name) of the list is
// honoured, with the weight (0 = 400) and italic flag choosing among its faces; otherwise
// fontconfig's substitution rules (metric aliases such as Arial -> Liberation Sans) choose a
// face, and exactFamily is false, so that the caller can say that the font was replaced. Empty
// only when no face at all is installed.
std::optional<FontMatch> MatchFont(const gdi::FontRecord& font);

// Outline metrics of the font at the record's size (ascent, descent and line gap are the
// typographic values of the face; the text metrics are those of GetTextMetrics).
struct OutlineTextMetrics {
    gdi::TextMetrics text;
    uint32_t emSquare = 0;         // the face's units per em
    int32_t ascent = 0;            // above the baseline, positive
    int32_t descent = 0;           // below the baseline, negative
    int32_t lineGap = 0;           // not negative
    int32_t capHeight = 0;         // height of capitals, 0 when the face does not tell
    int32_t xHeight = 0;           // height of lower-case x, 0 when the face does not tell
    Rect fontBox;                  // union of every glyph's box (y up: top above bottom)
    int32_t underlinePosition = 0; // negative below the baseline
    int32_t underlineThickness = 0;
};
// False when no face can be resolved or the face cannot scale.
bool GetOutlineTextMetrics(const gdi::FontRecord& font, OutlineTextMetrics& metrics);
// Text metrics: ascent and descent are the face's Windows ascent and descent, the height their
// sum, the internal leading the height less the em, the external leading what the horizontal
// header adds beyond that, the average and largest widths from the face.
bool GetTextMetrics(const gdi::FontRecord& font, gdi::TextMetrics& metrics);

// The A, B and C widths of a character: A from the origin to the glyph's left edge, B the
// glyph's width, C from its right edge to the next origin (A + B + C is the advance). A glyph
// without outline has B = 0 and C = the advance.
struct ABC {
    int32_t a = 0;
    uint32_t b = 0;
    int32_t c = 0;
};
static_assert(sizeof(ABC) == 12);
// Widths of the codes first..last into out (last - first + 1 entries). False when no face
// can be resolved or first > last or last > 255 (0xF0FF for a symbol font's own codes).
bool GetCharABCWidths(const gdi::FontRecord& font, uint32_t first, uint32_t last, ABC* out);
// Advances of the codes first..last (rounded to whole units), as GetCharABCWidths.
bool GetCharWidth(const gdi::FontRecord& font, uint32_t first, uint32_t last, int32_t* out);

// The face's kerning pairs between Windows-1252 codes, from its 'kern' table, or from the pair
// adjustments of its GPOS 'kern' feature when it has no 'kern' table; sorted by first then
// second code; pairs of characters outside the code page are dropped, and so are zero amounts.
std::vector<KerningPair> GetKerningPairs(const gdi::FontRecord& font);

// A 16.16 fixed value: value + fract / 65536.
struct Fixed {
    uint16_t fract = 0;
    int16_t value = 0;
};
static_assert(sizeof(Fixed) == 4);
Fixed ToFixed(double v);
double FromFixed(Fixed f);

// A 2x2 transform applied to glyph outlines: x' = m11 x + m21 y, y' = m12 x + m22 y.
struct Mat2 {
    Fixed m11{0, 1};
    Fixed m12{0, 0};
    Fixed m21{0, 0};
    Fixed m22{0, 1};
};
static_assert(sizeof(Mat2) == 16);

// The outline byte layout, little-endian, as the text line walks it:
//   polygon header, 16 bytes: uint32 cb (bytes of the polygon, header included),
//     uint32 type = PolygonType, Fixed x, Fixed y (the contour's start point);
//   then curve records: uint16 type (PrimLine or PrimQSpline), uint16 count, count points of
//     two Fixed values (x then y).
// A line record draws to each of its points in turn. A quadratic spline record of points
// Q1..Qc from the current point P draws c - 1 quadratic pieces: piece k has the control point
// Qk and ends at Qc for the last piece, else at the midpoint of Qk and Qk+1. Every contour
// ends back at its start point. Coordinates have y up, the origin on the baseline at the
// character's origin, the transform applied, no hinting. Cubic (CFF) outlines come as
// quadratic pieces within 1/128 unit of the cubic.
namespace outline {
constexpr uint32_t PolygonType = 24;
constexpr uint16_t PrimLine = 1;
constexpr uint16_t PrimQSpline = 2;
constexpr uint32_t HeaderSize = 16;
constexpr uint32_t CurveHeaderSize = 4;
constexpr uint32_t PointSize = 8;
} // namespace outline

// The failure answer of GetGlyphOutline.
constexpr uint32_t GdiError = 0xFFFFFFFFu;

// The outline of the code in the record's font through the transform. With no buffer (or a
// buffer size of 0) only the exact byte size of the outline is returned; otherwise the outline
// is written and its size returned, or GdiError when the buffer is too small. A glyph without
// contours (a space) has size 0. metrics is filled in both cases. GdiError when no face can be
// resolved, the code is out of range or the transform is singular.
uint32_t GetGlyphOutline(const gdi::FontRecord& font, uint32_t code, GlyphMetrics& metrics,
                         uint32_t bufferSize, void* buffer, const Mat2& transform);
// The same, the outline into a vector (emptied first). False for GdiError.
bool GetGlyphOutline(const gdi::FontRecord& font, uint32_t code, const Mat2& transform, GlyphMetrics& metrics,
                     std::vector<uint8_t>& bytes);

} // namespace plat::fontservice
