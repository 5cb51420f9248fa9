#pragma once
// The byte table of the binary cutter language: the machine expects every data byte replaced
// by an entry of a fixed permutation of the 256 byte values. The table is kept in a file of
// exactly 256 bytes in the cutter folder, entry 0 first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using BinaryByteTable = std::array<uint8_t, 256>;

// True when `size` bytes hold a whole table that is a permutation; `table` is untouched
// otherwise.
bool ReadBinaryTable(const uint8_t* data, std::size_t size, BinaryByteTable& table);

// Reads the table file; false when it is missing, has another length or is no permutation.
bool ReadBinaryTableFile(const std::string& path, BinaryByteTable& table);
