#pragma once
// Reading back what the PNG writer wrote: its chunks, the inflated image stream, and the
// picture as libpng decodes it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crcGood = false;
};

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);
// The chunks after the signature; empty when the signature is wrong.
std::vector<PngChunk> SplitChunks(const std::vector<uint8_t>& file);
// The IDAT chunks joined and inflated by zlib; fails the test when zlib refuses them.
std::vector<uint8_t> InflateImageData(const std::vector<PngChunk>& chunks);
