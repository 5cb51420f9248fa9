// The new-font builder over damaged templates. An input is a 4-byte little-endian length, that
// many bytes of template font file, then the template's index file. A font built from it must
// load as a font of the codes up to 255, every glyph readable.

#include "FontPairInput.h"
#include "fonts/elements/StrokeFont.h"
#include "fonts/StrokeFontCreation.h"
#include "fonts/elements/StrokeFontInstall.h"
#include "settings/ProgramFolders.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = FuzzFolder("calquerix-fuzz-template-");
    const std::optional<FontPairInput> input = SplitFontPair(data, size);
    if (!input)
        return 0;
    const std::vector<uint8_t> templateFont(input->font.begin(), input->font.end());
    const std::vector<uint8_t> templateIndex(input->index.begin(), input->index.end());
    strokefont::NewFontFiles files;
    if (!strokefont::BuildFontFromTemplate(templateFont, templateIndex, files))
        return 0;

    EditProgramFolders().StrokeFontFolder = folder;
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
