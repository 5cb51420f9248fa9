#include "colours/elements/PaletteFile.h"

#include "platform/archive/Archive.h"

#include <cstdlib>

namespace {

// An entry holds at least its colour and two one-byte string lengths.
constexpr uint64_t SmallestEntryBytes = 6;

} // namespace

void ReadPaletteFile(plat::Archive& archive, std::vector<PalInfo>& entries,
                     std::map<uint32_t, uint32_t>& printColours)
{
    const int32_t first = archive.ReadInt32();
    const bool newForm = first < 0;
    if (newForm)
        archive.ReadInt32(); // the writer's flag, which no reader uses
    const uint64_t count = std::llabs(static_cast<int64_t>(first));
    // A damaged or hostile count must not make the reader reserve what the file cannot hold.
    archive.RequireBytes(count * SmallestEntryBytes);
    entries.reserve(entries.size() + count);
    for (uint64_t index = 0; index < count; ++index) {
        PalInfo entry;
        entry.colour = archive.ReadUInt32();
        entry.name = archive.ReadString();
        entry.group = archive.ReadString();
        entries.push_back(std::move(entry));
    }
    if (newForm)
        archive.ReadMap(printColours);
}

void WritePaletteFile(plat::Archive& archive, const std::vector<PalInfo>& entries, int32_t flag,
                      const std::map<uint32_t, uint32_t>& printColours)
{
    archive.WriteInt32(-static_cast<int32_t>(entries.size()));
    archive.WriteInt32(flag);
    for (const PalInfo& entry : entries) {
        archive.WriteUInt32(entry.colour);
        archive.WriteString(entry.name);
        archive.WriteString(entry.group);
    }
    archive.WriteMap(printColours);
}
