// The binary cutter language's byte table reader on any bytes: a table it accepts is a whole
// permutation of the byte values.

#include "cutting/BinaryTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    BinaryByteTable table{};
    if (ReadBinaryTable(data, size, table)) {
        std::array<bool, 256> seen{};
        for (uint8_t value : table) {
            if (seen[value])
                std::abort();
            seen[value] = true;
        }
    }
    return 0;
}
