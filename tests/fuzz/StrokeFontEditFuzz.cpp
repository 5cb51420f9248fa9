// Stroke-font editing over damaged font and index files. An input is a 4-byte little-endian
// length, that many bytes of font file, then the index file. The glyph of a code taken from
// the input is replaced, then the kerning table is cleared, as the editing commands do.

#include "app/ProgramFolders.h"
#include "elements/ETextLine.h"
#include "fonts/StrokeFont.h"
#include "platform/Errors.h"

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
            std::filesystem::temp_directory_path() / ("calquerix-fuzz-vexedit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    if (size < 5)
        return 0;
    const std::size_t fontSize =
        static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8) |
        (static_cast<std::size_t>(data[2]) << 16) | (static_cast<std::size_t>(data[3]) << 24);
    const std::size_t available = size - 4;
    const std::size_t font = fontSize < available ? fontSize : available;
    StrokeFontFolder = folder;
    WriteFile(folder + "/FUZZ.VEX", data + 4, font);
    WriteFile(folder + "/FUZZind.VEX", data + 4 + font, available - font);

    EPath path;
    path.m_kinds = {PathMoveTo, PathLineTo, PathBezier};
    path.m_points = {{4064, 5473}, {4500, 9000}, {4600, 9100}, {4700, 9000}, {4800, 5473}};
    ETextLine line;
    try {
        line.ReplaceFontGlyph(folder + "/FUZZ.VEX", data[size - 1], {&path});
    } catch (const plat::FileException&) {
        // A short or missing index is the file error the command reports.
    }
    line.ClearFontKerning(folder + "/FUZZ.VEX");
    std::string loaded = folder + "/FUZZ.VEX";
    strokefont::LoadedFont::Instance().Load(loaded);
    strokefont::LoadedFont::Instance().Close();
    return 0;
}
