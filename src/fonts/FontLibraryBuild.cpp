#include "fonts/FontLibraryBuild.h"

#include "fonts/CListeFontFile.h"
#include "fonts/FontSignatureMaker.h"
#include "fonts/FontSignatureWriter.h"
#include "platform/fontservice/FontFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::function<std::vector<plat::fontservice::EnumRecord>()>& FontLibraryFaces()
{
    static std::function<std::vector<plat::fontservice::EnumRecord>()> faces = [] {
        return plat::fontservice::EnumerateFaces();
    };
    return faces;
}

bool FontLibraryIsStale(const std::string& path, const std::vector<plat::fontservice::EnumRecord>& faces)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return true;
    {
        CListeFontFile library;
        library.Open(path);
        if (library.GetCount() == 0)
            return true;
    }
    const fs::file_time_type made = fs::last_write_time(path, error);
    if (error)
        return true;
    for (const auto& face : faces) {
        const std::string file = plat::fontservice::FindFontFile(face.logFont);
        if (file.empty())
            continue;
        const fs::file_time_type written = fs::last_write_time(file, error);
        if (!error && written > made)
            return true;
    }
    return false;
}

int32_t BuildFontLibrary(const std::string& path, const std::vector<plat::fontservice::EnumRecord>& faces,
                         const std::function<bool(int32_t, int32_t)>& step)
{
    std::vector<std::vector<uint8_t>> entries;
    std::set<std::string> taken;
    const auto total = static_cast<int32_t>(faces.size());
    for (int32_t done = 0; done < total; ++done) {
        if (step && !step(done, total))
            return -1;
        const auto& face = faces[static_cast<std::size_t>(done)];
        const std::string file = plat::fontservice::FindFontFile(face.logFont);
        const std::string name = fs::path(file).filename().string();
        if (name.empty() || !taken.insert(Lower(name)).second)
            continue;
        FontSignature signature;
        if (MakeFontSignature(face.logFont, name, signature))
            entries.push_back(EncodeFontEntry(signature));
    }
    if (step && !step(total, total))
        return -1;
    if (!WriteFontLibrary(path, EncodeFontLibrary(entries)))
        return -1;
    return static_cast<int32_t>(entries.size());
}
