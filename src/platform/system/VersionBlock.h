#pragma once
// The version block of a program file. Our executables and libraries carry it in an ELF
// section of its own (".calquerix.version"); a file without that section has no version block.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::system {

inline constexpr const char* kVersionSectionName = ".calquerix.version";

// Size in bytes of the version block of the file at `path`; 0 when the file cannot be read, is
// not a 64-bit little-endian ELF file or has no version section.
std::size_t VersionBlockSize(const std::string& path);

// Reads the version block of the file at `path` into `block` (replaced). False when it cannot.
bool ReadVersionBlock(const std::string& path, std::vector<uint8_t>& block);

// Finds the version section in an ELF image held in memory; every offset and size is checked
// against the image. Returns false when the image is damaged or has no such section.
bool FindVersionSection(const uint8_t* image, std::size_t size, std::size_t& offset, std::size_t& length);

// A minimal 64-bit ELF image whose only content is a version section holding `block`. Tests
// and the fuzz seeds use it.
std::vector<uint8_t> MakeElfWithVersionBlock(const std::vector<uint8_t>& block);

} // namespace plat::system
