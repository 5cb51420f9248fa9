// The font signature library over damaged files: the file is opened and indexed, its font names
// listed, and the letters of every entry read, drawn-size measured and compared with a small
// reference letter (an outline with a hole), as a search and the window's sample do.

#include "elements/EPath.h"
#include "fonts/CListeFontFile.h"
#include "fonts/MatchingPolygone.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<EPath> Square(int32_t left, int32_t bottom, int32_t side, bool clockwise)
{
    auto path = std::make_unique<EPath>();
    path->m_points = {
        {left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
    if (clockwise)
        std::swap(path->m_points[1], path->m_points[3]);
    path->m_points.push_back(path->m_points.front());
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("calquerix-fuzz-fff-" + std::to_string(::getpid())))
            .string();
    static MatchingPolygone* matcher = [] {
        auto* made = new MatchingPolygone;
        made->referencePaths.push_back(Square(0, 0, 10000, false));
        made->referencePaths.push_back(Square(3000, 3000, 4000, true));
        made->SetReferencePath();
        return made;
    }();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CListeFontFile library;
    library.Open(file);
    std::vector<std::string> names;
    library.GetFontNames(names);
    PointList points;
    std::vector<int32_t> counts;
    std::vector<uint8_t> kinds;
    for (const CListeFontFile::Entry& entry : library.entries)
        for (char character : {'A', 'R', 'z', '0'}) {
            if (matcher->LoadLetter(library, entry.offset, -1, character, points, counts, kinds, false))
                matcher->MatchLetter(points, counts, static_cast<int32_t>(counts.size()), kinds);
            matcher->LoadLetter(library, entry.offset, 2, character, points, counts, kinds, true);
        }
    std::filesystem::remove(file);
    return 0;
}
