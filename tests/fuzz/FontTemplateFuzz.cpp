// The new-font builder over damaged templates. An input is a 4-byte little-endian length, that
// many bytes of template font file, then the template's index file. A font built from it must
// load as a font of the codes up to 255, every glyph readable.

#include "app/ProgramFolders.h"
#include "fonts/StrokeFont.h"
#include "fonts/StrokeFontCreation.h"
#include "fonts/StrokeFontInstall.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("calquerix-fuzz-template-" + std::to_string(::getpid()));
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
    const std::vector<uint8_t> templateFont(data + 4, data + 4 + font);
    const std::vector<uint8_t> templateIndex(data + 4 + font, data + size);
    strokefont::NewFontFiles files;
    if (!strokefont::BuildFontFromTemplate(templateFont, templateIndex, files))
        return 0;

    StrokeFontFolder = folder;
    strokefont::LoadedFont& loaded = strokefont::LoadedFont::Instance();
    loaded.Close();
    std::string path = folder + "/NEW.Vex";
    if (!strokefont::WriteNewFile(path, files.font) ||
        !strokefont::WriteNewFile(strokefont::IndexFileName(path), files.index))
        return 0;
    // The builder never makes a font the reader refuses.
    if (!loaded.Load(path) || loaded.LastCode() != strokefont::NewFontLastCode)
        std::abort();
    for (int32_t code = loaded.FirstCode(); code <= loaded.LastCode(); ++code)
        (void)loaded.ReadGlyph(code);
    loaded.Close();
    return 0;
}
