#pragma once
// Making a new stroke font from the template font, so that drawn letters can be stored in it.
// The template holds the codes 33 to 154; the new font reaches 255: the codes 155 to 255 get
// the width 1000 and a placeholder glyph (one vertical stroke) until letters are stored there.

#include <cstdint>
#include <string>
#include <vector>

namespace strokefont {

inline constexpr const char* TemplateFontName = "HelMe.Vex";
inline constexpr const char* TemplateIndexName = "Helmeind.Vex";
inline constexpr int32_t TemplateLastCode = 154;
inline constexpr int32_t NewFontLastCode = 255;
inline constexpr int32_t AddedCodes = NewFontLastCode - TemplateLastCode; // 101
inline constexpr int16_t AddedWidth = 1000;

// A name the user gives a new font: one plain file name of the stroke-font folder, with no
// folder separator, no "..", and no leading dot.
bool IsPlainFontName(const std::string& name);

// The new font's files built from the template's bytes: the template's codes with their
// widths and glyphs, the added codes, a cleared kerning table and the index shifted past the
// added widths. False when the template is not a font of the codes 33 to 154 in full or its
// index holds fewer entries.
struct NewFontFiles {
    std::vector<uint8_t> font;
    std::vector<uint8_t> index;
};
bool BuildFontFromTemplate(const std::vector<uint8_t>& templateFont,
                           const std::vector<uint8_t>& templateIndex, NewFontFiles& out);

// Creates the font file and its index at the given paths from the template pair of the
// stroke-font folder. Each failure tells the user (message 2443 with the file concerned) and
// leaves no file of the new font behind, so a later store never takes a half-made font for a
// font. True when both files were written in full.
bool CreateFontFromTemplate(const std::string& fontPath, const std::string& fontFileName,
                            const std::string& indexPath);

} // namespace strokefont
