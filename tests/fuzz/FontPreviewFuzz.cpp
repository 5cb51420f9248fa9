// The font dialog's fast sample over damaged font and index files. An input is a 4-byte
// little-endian length, that many bytes of font file, then the index file. The header is read
// as the sample reads it, and every code is measured and drawn alone and on the sample line.

#include "FontPairInput.h"
#include "fonts/window/CDlgPolice.h"
#include "platform/gdi/DC.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = FuzzFolder("calquerix-fuzz-preview-");
    const std::optional<FontPairInput> input = SplitFontPair(data, size);
    if (!input)
        return 0;
    const std::string path = folder + "/FUZZ.VEX";
    WriteFile(path, input->font.data(), input->font.size());
    WriteFile(folder + "/FUZZIND.VEX", input->index.data(), input->index.size());

    CDlgPolice dialog;
    dialog.sampleArea1 = {0, 0, 60, 40};
    dialog.sampleArea2 = {0, 50, 200, 70};
    if (dialog.LoadStrokeFontHeader(path) != 0)
        return 0;
    auto dc = plat::gdi::DC::CreateRaster(200, 80);
    for (int32_t code = 0; code <= 256; ++code) {
        dialog.sampleText = std::string(3, static_cast<char>(code));
        (void)dialog.GlyphWidth(code);
        (void)dialog.AdvanceBefore(2);
        dialog.DrawStrokeGlyph(*dc, code, path, 0, 0);
        dialog.DrawStrokeGlyph(*dc, code, path, 1, 2);
    }
    return 0;
}
