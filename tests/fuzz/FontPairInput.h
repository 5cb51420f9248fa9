#pragma once
// The inputs of the stroke-font fuzz targets: a 4-byte little-endian length, that many bytes of
// font file (fewer when the input is shorter), then the index file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

struct FontPairInput {
    std::span<const uint8_t> font;
    std::span<const uint8_t> index;
};

inline std::optional<FontPairInput> SplitFontPair(const uint8_t* data, std::size_t size)
{
    if (size < 4)
        return std::nullopt;
    const std::size_t fontSize =
        static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8) |
        (static_cast<std::size_t>(data[2]) << 16) | (static_cast<std::size_t>(data[3]) << 24);
    const std::size_t available = size - 4;
    const std::size_t font = fontSize < available ? fontSize : available;
    return FontPairInput{{data + 4, font}, {data + 4 + font, available - font}};
}

// A folder of the process's own under the temporary folder, made on first use.
inline std::string FuzzFolder(const std::string& prefix)
{
    const auto path = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
}

// Writes the bytes as the whole file.
inline void WriteFile(const std::string& path, const uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
