// The kerning reader on any bytes, as a 'kern' table and as a GPOS table. Seeds: the tables
// of tests/support/SfntTables.h.

#include "platform/fontservice/SfntKerning.h"

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::vector<uint16_t> wanted = [] {
        std::vector<uint16_t> glyphs(300);
        std::iota(glyphs.begin(), glyphs.end(), uint16_t{0});
        return glyphs;
    }();
    const std::span<const uint8_t> bytes(data, size);
    plat::fontservice::ReadKernTable(bytes, wanted);
    plat::fontservice::ReadGposKerning(bytes, wanted);
    return 0;
}
