// A logo group file on any bytes: read through both reading constructors and the header reader,
// then written back. Damage is refused or mended; nothing crashes and nothing is allocated for
// lengths the file does not hold.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "logos/CLogo.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The bytes as a file: the group routines read files by name.
std::string AsFile(const uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("logo-group-fuzz-" + std::to_string(getpid()) + ".pic"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void WriteBack(CLogo& group, SDoc& doc)
{
    try {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        archive.Flush();
    } catch (const plat::Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    const std::string path = AsFile(data, size);
    SDoc doc;
    for (const int32_t expected : {-1, 0}) {
        try {
            int32_t ok = 0, pages = 0;
            CLogo group(path, ok, pages, expected, &doc);
            fuzz::UseElements(group.m_logos);
            WriteBack(group, doc);
        } catch (const plat::Exception&) {
        }
    }
    try {
        CLogo group(path, &doc);
        WriteBack(group, doc);
    } catch (const plat::Exception&) {
    }
    try {
        CLogo group(&doc);
        std::vector<int32_t> counts;
        std::vector<std::string> keywords;
        int32_t kind = 0;
        group.ReadGroupHeader(path, counts, keywords, kind, true);
    } catch (const plat::Exception&) {
    }
    std::filesystem::remove(path);
    return 0;
}
