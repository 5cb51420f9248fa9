#pragma once
// The program's own single-stroke fonts. A stroke font is a pair of files in the stroke-font
// folder: the font file (header of first and last code, one advance width per code, a 58 x 58
// kerning table for the codes 65..122, then the glyphs as 16-bit words) and its index file
// (one 32-bit word offset per code). One stroke font at a time is loaded program-wide: its
// tables are in memory and its font file stays open, so that glyph words are read on demand.
//
// Font units: glyph coordinates, widths and kerning values are signed 16-bit integers, y up;
// the glyph origin is (4064, 5473) and 12192 font units make one inch at unit scale.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace strokefont {

inline constexpr int32_t OriginX = 4064;
inline constexpr int32_t OriginY = 5473;
inline constexpr int32_t KerningSide = 58; // codes 65..122
inline constexpr int32_t KerningEntries = KerningSide * KerningSide;
inline constexpr int32_t MinimumCodes = 10;

// The opcodes every reader understands; the program itself writes Move, Line and Cubic.
inline constexpr int16_t Move = 30000;
inline constexpr int16_t Line = 31000;
inline constexpr int16_t Cubic = 32000;
inline constexpr int16_t Quadratic = 28000;

// What a glyph word means: a segment of a path kind (0 move, 1 line, 2 cubic, 4 quadratic)
// with its number of coordinate words, or a word that is skipped by itself (kind -1).
struct GlyphOpcode {
    int32_t kind = -1;
    int32_t operandWords = 0;
};
// `quadraticAlias` makes 28001 a quadratic curve too (the outline-path builder reads it so).
GlyphOpcode ClassifyGlyphWord(int16_t word, bool quadraticAlias = false);

// Walks the words of one glyph: `segment` receives each segment's kind and its points in font
// units (one point for a move or a line, three for a cubic, two for a quadratic). Other words
// are skipped; an opcode whose operands would run past the glyph's last word ends the walk.
void WalkGlyphWords(std::span<const int16_t> words, bool quadraticAlias,
                    const std::function<void(int32_t kind, std::span<const IPoint> points)>& segment);

// The index file of a font file: the name before its last dot, then "ind", then the last
// four characters of the name ("D:\A\B.VEX" gives "D:\A\Bind.VEX").
std::string IndexFileName(const std::string& fontPath);

// The base name of a font path that may come from a document or the Windows edition: the text
// after the last '\' or '/'.
std::string BaseName(const std::string& path);

// Where a stroke font named in a document, the clipboard or a profile lives: the bare file
// name looked up inside the stroke-font folder without regard to case, or the folder joined
// with the bare name when no such file exists. Empty for a name that cannot be a font file of
// that folder (empty, "." or ".."). Nothing outside the folder is ever named.
std::string ResolveFontPath(const std::string& name);

// Whether the font of that name (looked up as ResolveFontPath does, or the font standing in
// for it) is a single-line font: some stroke of one of its glyphs ends away from its start.
// Such letters are lines to be drawn and cut as lines; even their closed strokes (the "O") are
// never filled. A font all of whose strokes close is an outline font whose letters are filled
// like TrueType letters. A font that cannot be read has no letters to tell by: it follows the
// outline rules (a letter is filled when its strokes close). The answer is kept until the
// file changes.
bool IsSingleLineFont(const std::string& name);

// The header values as the readers correct them.
int32_t CorrectFirstCode(int16_t word);
int32_t CorrectLastCode(int16_t word);

// A font file name that may be looked for on a disc and copied: one plain name (no folder, no
// leading dot) ending in ".vex" in any case.
bool IsPlainFontFileName(const std::string& name);
// Whether the file holds a stroke font's header, widths and kerning table in full.
bool IsStrokeFontFile(const std::string& path);
// The mount points of optical discs (iso9660 and udf) in the system's mount table.
std::vector<std::string> MountedDiscs();

// What became of a font looked for on discs.
enum class DiscCopy { NotOnDisc, Copied, Failed };
// Looks in the "Vex" folder of each disc in turn for the font of that plain file name (a file
// that is not a stroke font does not count) and copies it and its index into `folder`. Failed
// when a disc holds the font but the font or its index could not be copied.
DiscCopy CopyFontFromDiscs(const std::vector<std::string>& discs, const std::string& fileName,
                           const std::string& folder);

// The program-wide loaded stroke font.
class LoadedFont {
public:
    static LoadedFont& Instance();

    ~LoadedFont();
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    // Makes the font of `path` the loaded font; true at once when it already is. `path` is
    // replaced by the font that stood in for a missing one. A missing or damaged font loads
    // nothing and returns false.
    bool Load(std::string& path);
    // Frees the three tables; the font file stays open and the next request reloads them.
    void FreeTables();
    // Closes the font file too (the editing commands rewrite the files).
    void Close();

    bool HasTables() const { return !m_widths.empty(); }
    const std::string& Path() const { return m_path; }
    int32_t FirstCode() const { return m_first; }
    int32_t LastCode() const { return m_last; }
    int32_t CodeCount() const { return m_last - m_first + 1; }

    // The glyph code of a character code: older fonts (last code 155 or below) keep their
    // accented letters at the codes of the PC code page; a code the font lacks becomes 32.
    int32_t MapToFontCode(int32_t code) const;
    // Advance width of a code of the font, in font units; 0 for a code outside it.
    int32_t Width(int32_t code) const;
    // Kerning table entry of two letters (65..122 each), in font units.
    int32_t KerningEntry(int32_t first, int32_t second) const;
    int32_t GlyphWordCount(int32_t code) const;
    int32_t GlyphOffset(int32_t code) const;
    // Reads `count` words from the word offset; a short read keeps what was read.
    std::vector<int16_t> ReadWords(int32_t wordOffset, int32_t count) const;
    // The words of a code's glyph (empty for a space or a code without a glyph).
    std::vector<int16_t> ReadGlyph(int32_t code) const;

    // The font that stands in for a missing one until the program ends (old path -> new path).
    std::map<std::string, std::string> substitutions;
    // Asks the user for a missing font: given its file name, its full path and the stroke-font
    // folder, sets the path of the chosen font and returns true, or returns false. Unset: the
    // font stays missing.
    std::function<bool(const std::string& name, std::string& path, const std::string& folder)> askMissingFont;
    // Mount points searched for a "Vex" folder holding a missing font (optical discs as the
    // system mounts them); read from the system's mount table when empty.
    std::vector<std::string> discFolders;
    // discFolders, or the mounted optical discs when it is empty.
    std::vector<std::string> DiscFolders() const;

    // Copies a missing font and its index from a mounted disc's "Vex" folder into the
    // stroke-font folder. True when both are there now. Only asked for: a font a document
    // names is never copied unless the user asks for it.
    bool FetchFromDisc(const std::string& fileName);

private:
    LoadedFont() = default;
    bool OpenAndRead(const std::string& path);

    std::FILE* m_file = nullptr;
    std::string m_path;
    int64_t m_fileWords = 0;
    int32_t m_first = 33;
    int32_t m_last = 155;
    std::vector<int16_t> m_widths;
    std::vector<int16_t> m_kerning;
    std::vector<int32_t> m_index;
};

// A stroke font as our writers make it: glyph words per code, first to last. The header holds
// first and last as given; the tables count the codes as the readers correct them.
struct FontImage {
    int32_t first = 33;
    int32_t last = 255;
    std::vector<int16_t> widths;              // last - first + 1
    std::vector<int16_t> kerning;             // KerningEntries (all zero when empty)
    std::vector<std::vector<int16_t>> glyphs; // last - first + 1, in code order
};
// The bytes of the font file and of its index file.
std::vector<uint8_t> FontFileBytes(const FontImage& font);
std::vector<uint8_t> IndexFileBytes(const FontImage& font);

// The folders of mounted optical discs: the loaded font's `discFolders` when set, else the
// system's mount table.
std::vector<std::string> OpticalDiscFolders();

} // namespace strokefont
