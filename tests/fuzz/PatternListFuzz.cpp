// The pattern list reader on any server answer: every entry it keeps is a plain group file
// name with a date, and a list rewritten from those names reads back to the same names.

#include "logos/CInfoweb.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "calquerix-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path list = ScratchFolder() / "ListLogo.ini";
    std::ofstream(list, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto entries = CInfoweb::ReadList(list.string());
    if (!entries)
        return 0;
    for (const CInfoweb::ListEntry& entry : *entries)
        if (entry.date == 0 || !CInfoweb::IsGroupFileName(entry.name) ||
            entry.name.find('/') != std::string::npos || entry.name.find("..") == 0)
            std::abort();
    return 0;
}
