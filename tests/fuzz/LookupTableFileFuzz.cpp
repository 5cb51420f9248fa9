// The .lut reader on any bytes: it either reads four tables and four curves of at least two
// points with x never going back, or throws the archive's exception and changes nothing; what
// it read writes and reads back the same.

#include "imaging/ClutTables.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ClutTables clut;
    const ClutTables untouched = clut;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        clut.Read(archive);
    } catch (const plat::ArchiveException&) {
        if (!(clut == untouched))
            std::abort();
        return 0;
    }
    for (int channel = ClutTables::Cyan; channel <= ClutTables::Black; ++channel) {
        const ClutTables::Curve& curve = clut.CurveOf(channel);
        if (curve.size() < 2)
            std::abort();
        for (std::size_t i = 1; i < curve.size(); ++i)
            if (curve[i].x < curve[i - 1].x)
                std::abort();
        for (int32_t value : clut.TableOf(channel))
            if (value < 0 || value > 255)
                std::abort();
        // Rebuilding from any stored curve keeps the table in range.
        clut.RebuildTable(channel);
        for (int32_t value : clut.TableOf(channel))
            if (value < 0 || value > 255)
                std::abort();
    }
    plat::MemoryFile copy;
    {
        plat::Archive archive(copy, plat::Archive::Mode::Store);
        clut.Write(archive);
        archive.Close();
    }
    ClutTables again;
    plat::MemoryFile reread(copy.Detach());
    plat::Archive archive(reread, plat::Archive::Mode::Load);
    again.Read(archive);
    if (!(again == clut))
        std::abort();
    return 0;
}
