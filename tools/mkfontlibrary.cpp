// Makes a font signature library for the font finder from the fonts installed on this machine:
//   mkfontlibrary <library file> [family ...]
// With families named (case ignored), only their faces are taken; otherwise every face. Each
// face becomes one entry named after its font file, holding its sample letters converted as
// the finder converts a letter drawn in that font, so that such a letter matches its font.

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/FontSignatureMaker.h"
#include "fonts/FontSignatureWriter.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/fontservice/FontService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkfontlibrary <library file> [family ...]\n");
        return 2;
    }
    std::set<std::string> families;
    for (int i = 2; i < argc; ++i)
        families.insert(Lower(argv[i]));

    std::vector<std::vector<uint8_t>> entries;
    std::set<std::string> taken;
    for (const auto& face : plat::fontservice::EnumerateFaces()) {
        const std::string family = face.logFont.faceName;
        if (!families.empty() && !families.count(Lower(family)))
            continue;
        const std::string file = plat::fontservice::FindFontFile(face.logFont);
        const std::string name = std::filesystem::path(file).filename().string();
        if (name.empty() || !taken.insert(Lower(name)).second)
            continue;
        FontSignature signature;
        if (!MakeFontSignature(face.logFont, name, signature))
            continue;
        entries.push_back(EncodeFontEntry(signature));
        std::printf("%s (%s)\n", name.c_str(), face.fullName);
    }
    if (!WriteFontLibrary(argv[1], EncodeFontLibrary(entries))) {
        std::fprintf(stderr, "mkfontlibrary: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu fonts in %s\n", entries.size(), argv[1]);
    return 0;
}
