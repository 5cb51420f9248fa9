// The palette file reader on any bytes: it either reads a palette or throws the archive's
// exception, never reserves more than the file can hold, and what it read writes and reads
// back the same.

#include "colours/elements/PaletteFile.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<PalInfo> entries;
    std::map<uint32_t, uint32_t> pairs;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        ReadPaletteFile(archive, entries, pairs);
    } catch (const plat::ArchiveException&) {
        // Every entry holds at least six bytes, so a damaged file never leaves more entries
        // than its size allows.
        if (entries.size() > size / 6 + 1)
            std::abort();
        return 0;
    }
    plat::MemoryFile copy;
    {
        plat::Archive archive(copy, plat::Archive::Mode::Store);
        WritePaletteFile(archive, entries, 2, pairs);
        archive.Close();
    }
    std::vector<PalInfo> again;
    std::map<uint32_t, uint32_t> pairsAgain;
    plat::MemoryFile reread(copy.Detach());
    plat::Archive archive(reread, plat::Archive::Mode::Load);
    ReadPaletteFile(archive, again, pairsAgain);
    if (again.size() != entries.size() || pairsAgain != pairs)
        std::abort();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (again[i].colour != entries[i].colour || again[i].group != entries[i].group)
            std::abort();
    return 0;
}
