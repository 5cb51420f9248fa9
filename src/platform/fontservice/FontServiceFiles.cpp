// The font files as the font service resolves records to them: the file and the bytes of the
// face in use, and the list of installed names. They are kept out of FontFiles.cpp, whose
// store of private fonts the service reads, so that the store does not depend on the service.

#include "platform/fontservice/FontService.h"

#include "platform/fontservice/FontFiles.h"
#include "platform/fontservice/FontServiceFaces.h"
#include "platform/text/Text.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace plat::fontservice {

std::string FindFontFile(const gdi::FontRecord& font)
{
    if (strnlen(font.faceName, sizeof font.faceName) == 0)
        return {};
    const std::optional<FontMatch> match = MatchFont(font);
    if (!match || !match->exactFamily)
        return {};
    return match->file;
}

std::optional<std::vector<uint8_t>> ReadFontData(const gdi::FontRecord& font)
{
    if (strnlen(font.faceName, sizeof font.faceName) == 0)
        return std::nullopt;
    std::string file;
    {
        auto lock = detail::ServiceLock();
        const detail::SizedFont* sized = detail::Resolve(font);
        if (!sized || !sized->exactFamily)
            return std::nullopt;
        // A font from a document takes the place of an installed face of the same full
        // name: it has no file, and its bytes are the ones in use.
        if (sized->face->memory)
            return *sized->face->memory;
        file = sized->face->file;
    }
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in)
        return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::vector<std::string> InstalledFontFullNames()
{
    std::vector<std::string> names;
    for (const EnumRecord& face : EnumerateFaces())
        names.push_back(text::Cp1252ToUtf8(
            std::string_view(face.fullName, strnlen(face.fullName, sizeof face.fullName))));
    for (std::string& name : PrivateFontNames())
        names.push_back(std::move(name));
    return names;
}

} // namespace plat::fontservice
