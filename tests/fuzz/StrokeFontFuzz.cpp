// The stroke-font reader over damaged font and index files. An input is a 4-byte little-endian
// length, that many bytes of font file, then the index file. The font is loaded as the
// program loads it, every code is mapped and measured, and every glyph is read and walked.
// Then the font is edited as the font commands do: the glyph of a code taken from the input
// is replaced and the kerning table cleared.

#include "FontPairInput.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/elements/StrokeFont.h"
#include "platform/Errors.h"
#include "settings/ProgramFolders.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = FuzzFolder("calquerix-fuzz-vex-");
    const std::optional<FontPairInput> input = SplitFontPair(data, size);
    if (!input)
        return 0;
    EditProgramFolders().StrokeFontFolder = folder;
    strokefont::LoadedFont& loaded = strokefont::LoadedFont::Instance();
    loaded.Close();
    WriteFile(folder + "/FUZZ.VEX", input->font.data(), input->font.size());
    WriteFile(folder + "/FUZZind.VEX", input->index.data(), input->index.size());
    std::string path = folder + "/FUZZ.VEX";
    if (loaded.Load(path)) {
        for (int32_t code = 0; code <= 256; ++code) {
            const int32_t glyph = loaded.MapToFontCode(code);
            (void)loaded.Width(glyph);
            (void)loaded.KerningEntry(code, glyph);
            const std::vector<int16_t> words = loaded.ReadGlyph(glyph);
            strokefont::WalkGlyphWords(words, true, [](int32_t, std::span<const IPoint>) {});
        }
    }

    EPath glyph;
    glyph.m_kinds = {PathMoveTo, PathLineTo, PathBezier};
    glyph.m_points = {{4064, 5473}, {4500, 9000}, {4600, 9100}, {4700, 9000}, {4800, 5473}};
    ETextLine line;
    try {
        line.ReplaceFontGlyph(path, data[size - 1], {&glyph});
    } catch (const plat::FileException&) {
        // A short or missing index is the file error the font commands report.
    }
    line.ClearFontKerning(path);
    return 0;
}
