// The ruler list reader on any bytes, as a list file and as a ruler file: it stops at the first
// damaged record, never holds more records than the bytes allow, and what it read writes and
// reads back to the same bytes.

#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "tools/CDlgGaugelet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> Written(const std::vector<SGaugelet>& rulers)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    WriteRulerList(archive, rulers);
    archive.Close();
    return file.Detach();
}

std::vector<SGaugelet> Read(std::vector<uint8_t> bytes)
{
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    std::vector<SGaugelet> rulers;
    ReadRulerList(archive, rulers);
    return rulers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<SGaugelet> rulers = Read(std::vector<uint8_t>(data, data + size));
    // Every record holds at least its four-byte kind, after the four-byte count.
    if (rulers.size() > size / 4)
        std::abort();
    const std::vector<uint8_t> once = Written(rulers);
    if (Written(Read(once)) != once)
        std::abort();

    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        ReadRulerRecord(archive);
    } catch (const plat::ArchiveException&) {
    }
    return 0;
}
