#include "cutting/BinaryTable.h"

#include <fstream>
#include <iterator>
#include <vector>

bool ReadBinaryTable(const uint8_t* data, std::size_t size, BinaryByteTable& table)
{
    if (!data || size != table.size())
        return false;
    std::array<bool, 256> seen{};
    for (std::size_t i = 0; i < size; ++i) {
        if (seen[data[i]])
            return false;
        seen[data[i]] = true;
    }
    std::copy(data, data + size, table.begin());
    return true;
}

bool ReadBinaryTableFile(const std::string& path, BinaryByteTable& table)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // One byte more than a table, so that a longer file is told from a whole one.
    std::vector<char> bytes(table.size() + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t got = static_cast<std::size_t>(file.gcount());
    return ReadBinaryTable(reinterpret_cast<const uint8_t*>(bytes.data()), got, table);
}
