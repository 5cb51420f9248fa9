// Makes a font signature library for the font finder from the fonts installed on this machine:
//   mkfontlibrary <library file> [family ...]
// With families named (case ignored), only their faces are taken; otherwise every face. The
// program makes the same library by itself when its stroke-font folder has none; this tool
// makes one ahead of time, or one limited to a few families.

#include "fonts/FontLibraryBuild.h"
#include "platform/fontservice/FontService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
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

    std::vector<plat::fontservice::EnumRecord> faces;
    for (const auto& face : plat::fontservice::EnumerateFaces())
        if (families.empty() || families.count(Lower(face.logFont.faceName)))
            faces.push_back(face);
    const int32_t written = BuildFontLibrary(argv[1], faces);
    if (written < 0) {
        std::fprintf(stderr, "mkfontlibrary: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d fonts in %s\n", written, argv[1]);
    return 0;
}
