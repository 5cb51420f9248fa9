#pragma once
// The inside of the font service: the list of faces read from fontconfig and the private
// fonts, the FreeType faces opened on demand, and a font record resolved to a face and a scale.
// Only the font service's own sources include this header; every function here expects the
// service's lock to be held (ServiceLock).

#include "platform/fontservice/FontServiceRecords.h"
#include "platform/gdi/GdiTypes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace plat::fontservice::detail {

// A glyph as the face stores it, in font units: its contours as points with their kinds.
struct RawGlyph {
    enum class Kind : uint8_t { On, Conic, Cubic };
    struct Contour {
        std::vector<double> x;
        std::vector<double> y;
        std::vector<Kind> kinds;
    };
    std::vector<Contour> contours;
    double advance = 0.0;
    // The exact bounds of the outline, valid when there is a contour.
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
};

// What the face's tables say about its size and kind, in font units.
struct FaceTables {
    uint16_t unitsPerEm = 1000;
    int32_t winAscent = 0, winDescent = 0;
    int32_t typoAscent = 0, typoDescent = 0, typoLineGap = 0;
    int32_t hheaAscent = 0, hheaDescent = 0, hheaLineGap = 0;
    int32_t averageWidth = 0, maxAdvance = 0;
    int32_t capHeight = 0, xHeight = 0;
    int32_t underlinePosition = 0, underlineThickness = 0;
    int32_t bboxXMin = 0, bboxYMin = 0, bboxXMax = 0, bboxYMax = 0;
};

// An outline made for a size and transform.
struct CachedOutline {
    GlyphMetrics metrics;
    std::vector<uint8_t> bytes;
};

struct FreeTypeFaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// One face of the list.
struct Face {
    EnumRecord record;
    std::string file;                             // empty for a private font
    const std::vector<uint8_t>* memory = nullptr; // the private font's bytes
    int index = 0;                                // face inside the file
    // The installed file and face a private font of the same full name stands in for: the
    // families fontconfig maps to that file still find this face.
    std::string standsForFile;
    int standsForIndex = 0;
    std::string systemFamily, systemStyle;        // fontconfig's names of the face (UTF-8)
    double version = 0.0;                         // the face's revision, to keep the newest duplicate
    bool symbol = false;                          // the face maps characters through the symbol map
    int weight = 400;
    bool italic = false;

    // Opened on first use.
    std::unique_ptr<FT_FaceRec_, FreeTypeFaceCloser> ft;
    FaceTables tables;
    std::array<uint32_t, 256> glyphOfCode{}; // glyph index of each Windows-1252 code
    std::map<uint32_t, std::unique_ptr<RawGlyph>> glyphs;
    bool kerningRead = false;
    std::vector<KerningPair> kerning; // in font units
    // Outlines made, by x and y scale, transform bytes and glyph; emptied when it grows large.
    std::map<std::tuple<double, double, std::string, uint32_t>, CachedOutline> outlines;
};

// A font record resolved: the face, and the scales from font units to the record's units.
struct SizedFont {
    Face* face = nullptr;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool exactFamily = false;
};

std::unique_lock<std::mutex> ServiceLock();

// The face the record resolves to, opened, with its scales; null when there is none.
const SizedFont* Resolve(const gdi::FontRecord& font);
// The glyph index of a code in the face (a symbol face's own codes from 0xF000 included);
// false for a code out of range.
bool GlyphOfCode(const Face& face, uint32_t code, uint32_t& glyph);
// The glyph in font units, read on first use; null when the face cannot load it.
const RawGlyph* LoadRawGlyph(Face& face, uint32_t glyph);

// A value of font units at a scale, rounded half away from zero.
int32_t Scaled(double fontUnits, double scale);

} // namespace plat::fontservice::detail
