// The font dialog's fast sample over damaged font and index files. An input is a 4-byte
// little-endian length, that many bytes of font file, then the index file. The header is read
// as the sample reads it, and every code is measured and drawn alone and on the sample line.

#include "fonts/CDlgPolice.h"
#include "platform/gdi/DC.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteFile(const std::string& path, const uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("calquerix-fuzz-preview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    if (size < 4)
        return 0;
    const std::size_t fontSize =
        static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8) |
        (static_cast<std::size_t>(data[2]) << 16) | (static_cast<std::size_t>(data[3]) << 24);
    const std::size_t available = size - 4;
    const std::size_t font = fontSize < available ? fontSize : available;
    const std::string path = folder + "/FUZZ.VEX";
    WriteFile(path, data + 4, font);
    WriteFile(folder + "/FUZZIND.VEX", data + 4 + font, available - font);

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
